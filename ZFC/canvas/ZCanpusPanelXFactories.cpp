// The element factories of the canvas panel: each makes an element in the panel's list,
// enters it in the area's lists its kind needs, lends it the area's shared editor or
// pop-up, and points its offsets at the panel's DrawLeft and DrawTop.
#include "ZCanpusPanelX.h"

#include "ZCanpusPanelXArea.h"
#include "ZComboPopup.h"
#include "ZEditInCanpus.h"
#include "ZPanelButtonElement.h"
#include "ZPanelCarenderElement.h"
#include "ZPanelCheckBoxElement.h"
#include "ZPanelColorChoseElement.h"
#include "ZPanelComboBoxElement.h"
#include "ZPanelEditComboElement.h"
#include "ZPanelEditElement.h"
#include "ZPanelElementList.h"
#include "ZPanelFileDroperElement.h"
#include "ZPanelGazouPngElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZPanelLineElement.h"
#include "ZPanelMessageRowElement.h"
#include "ZPanelPassIconButtonElement.h"
#include "ZPanelSearchEditElement.h"
#include "ZPanelSuusikiComboEditElement.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZPanelTabBElement.h"
#include "ZPanelTableCheckElement.h"
#include "ZPanelTableEditElement.h"
#include "ZScrollControl2.h"

#include "canvas/CanvasRefs.h"
#include "canvas/CanvasRules.h"

// ---- element factories --------------------------------------------------------------------

void ZCanpusPanelX::Borrow(ZPanelControlElement* e)
{
    // The addresses are handed over, not the values, so an element can follow later changes of the
    // offsets without being told. In return the panel must outlive any element that still reads
    // them.
    e->SetDrawLeft(&drawLeft);
    e->SetDrawTop(&drawTop);
}

ZPanelSuusikiEditElement* ZCanpusPanelX::CreateZPanelSuusikiEditElement(char* caption, int left,
                                                                         int top, int width,
                                                                         int height)
{
    // The flag is raised before the editor is fetched below. Keep that order, as the element is
    // given whatever pointer the getter returns at that moment.
    area->IsSuusikiEditCreateBl(1);
    // The counter goes up before it is used as the id: at 7, the next element gets 8. The formula
    // edits, the formula combos and the two grid cell kinds draw on this one counter, so their ids
    // do not collide while it only rises.
    ++elementNumber;
    ZPanelSuusikiEditElement* e =
        panelList->CreateZPanelSuusikiEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZSuusikiEdit());
    // The list returns the entry it made for the element, and the element keeps it. That ties the
    // element to its own place in the hit list, without a search.
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    e->SetId(elementNumber);
    return e;
}

ZPanelSuusikiComboEditElement* ZCanpusPanelX::CreateZPanelSuusikiComboEditElement(char* caption,
                                                                                   int left, int top,
                                                                                   int width, int height)
{
    // This kind borrows two shared parts, so both flags are raised before either getter is called.
    // Dropping one would leave the matching setter with whatever the area held before.
    area->IsSuusikiEditCreateBl(1);
    area->IsComboCreateBl(1);
    ++elementNumber;
    ZPanelSuusikiComboEditElement* e =
        panelList->CreateZPanelSuusikiComboEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZSuusikiEdit());
    e->SetPopUp(area->GetComboPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    e->SetId(elementNumber);
    return e;
}

ZPanelColorChoseElement* ZCanpusPanelX::CreateZPanelColorChoseElement(char* caption, int left,
                                                                       int top, int width,
                                                                       int height)
{
    ZPanelColorChoseElement* e =
        panelList->CreateZPanelColorChoseElement(caption, left, top, width, height);
    // The entry returned by the list is not passed to the element here, unlike in the edit
    // factories. The element can be hit, but it is not told which entry is its own, and it gets no
    // id from the counter.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// ---- label and edit elements ----

ZPanelLabelElement* ZCanpusPanelX::CreateZPanelLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    // A plain label is left out of the hit list, so the hover search passes it by and can settle
    // on another element at the same point.
    ZPanelLabelElement* e = panelList->CreateZPanelLabelElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelMouseMoveLabelElement* ZCanpusPanelX::CreateZPanelMouseMoveLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelMouseMoveLabelElement* e = panelList->CreateZPanelMouseMoveLabelElement(caption, left, top, width, height);
    // This entry is what sets the kind apart from the plain label: through it the pointer can find
    // the element.
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelHeaderLabelElement* ZCanpusPanelX::CreateZPanelHeaderLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    // Only the offsets are lent. A header that must react to the pointer needs a kind that is
    // entered in the hit list, such as the column or row header below.
    ZPanelHeaderLabelElement* e = panelList->CreateZPanelHeaderLabelElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelColumnHeaderLabelElement* ZCanpusPanelX::CreateZPanelColumnHeaderLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelColumnHeaderLabelElement* e = panelList->CreateZPanelColumnHeaderLabelElement(caption, left, top, width, height);
    // Only the hit list is filled here. The hover code also reads a resize list and a frozen
    // column list, and a header is not entered in those by this call.
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelRowHeaderLabelElement* ZCanpusPanelX::CreateZPanelRowHeaderLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelRowHeaderLabelElement* e = panelList->CreateZPanelRowHeaderLabelElement(caption, left, top, width, height);
    // As with column headers, freezing is a separate matter: this call makes the header one that
    // can be hit, not one that is drawn in a frozen band.
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelRowHeaderSecondNameLabelElement* ZCanpusPanelX::CreateZPanelRowHeaderSecondNameLabelElement(char* caption, int left, int top, int width,
                                        int height)
{
    ZPanelRowHeaderSecondNameLabelElement* e = panelList->CreateZPanelRowHeaderSecondNameLabelElement(caption, left, top, width, height);
    // Registered just like the first row header; the difference between the two lies wholly in the
    // element type that the list makes.
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelEditElement* ZCanpusPanelX::CreateZPanelEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    // Flag and getter form a pair: IsEditCreateBl belongs with GetZEdit. Each edit kind below has
    // its own pair, and mixing them would ask for one editor and fetch another.
    area->IsEditCreateBl(1);
    ZPanelEditElement* e = panelList->CreateZPanelEditElement(caption, left, top, width, height);
    // The editor belongs to the area and may be lent to many elements at once, so no element may
    // treat it as its own or destroy it.
    e->SetZEdit(area->GetZEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelEditElement* ZCanpusPanelX::CreateZPanelHankakuEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    // The caller gets the same element type as from CreateZPanelEditElement. What differs is the
    // list's factory and the editor lent, so the returned type does not tell the two apart.
    area->IsEditHankakuCreateBl(1);
    ZPanelEditElement* e = panelList->CreateZPanelHankakuEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZHankakuEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelEditElement* ZCanpusPanelX::CreateZPanelHankakuNumberEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    // Here too the type is the plain edit element; the number editor is lent in place of the
    // general one. The number combo further down borrows the same editor, through the same flag.
    area->IsEditNumberCreateBl(1);
    ZPanelEditElement* e = panelList->CreateZPanelHankakuNumberEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZNumberEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelPassEditElement* ZCanpusPanelX::CreateZPanelPassEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    area->IsEditPassCreateBl(1);
    ZPanelPassEditElement* e = panelList->CreateZPanelPassEditElement(caption, left, top, width, height);
    // The pass field has an editor of its own and does not share the one of the plain edits, so
    // settings made on that editor stay away from ordinary fields.
    e->SetZEdit(area->GetZPassEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelMultiLineEditElement* ZCanpusPanelX::CreateZPanelMultiLineEditElement(char* caption, int left, int top, int width,
                                        int height)
{
    area->IsEditMultiCreateBl(1);
    ZPanelMultiLineEditElement* e = panelList->CreateZPanelMultiLineEditElement(caption, left, top, width, height);
    // This goes through a setter of its own, since the multi-line editor is kept apart from the
    // single-line ones. It is also one of the windows that ZMouseOnFocusCPXArea checks before it
    // looks for an element under the pointer.
    e->SetZEditMultiLine(area->GetZEditMultiLine());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// ---- lines, shapes, dividers and message rows ----

ZPanelPaperElement* ZCanpusPanelX::CreateZPanelPaperElement(char* caption, int left, int top, int width,
    int height)
{
    // Paper goes into its own list and not into panelList, so a walk over the panel's elements
    // does not meet it. It is not entered in the hit list either.
    ZPanelPaperElement* e = paperList->CreateZPanelPaperElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelRectElement* ZCanpusPanelX::CreateZPanelRectElement(char* caption, int left, int top, int width,
    int height)
{
    // A plain rectangle is for drawing only: with no entry in the hit list it never becomes the
    // hovered element. The round rectangle below is treated the same way.
    ZPanelRectElement* e = panelList->CreateZPanelRectElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelRoundRectElement* ZCanpusPanelX::CreateZPanelRoundRectElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelRoundRectElement* e = panelList->CreateZPanelRoundRectElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelMouseOnRectElement* ZCanpusPanelX::CreateZPanelMouseMoveRectElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelMouseOnRectElement* e = panelList->CreateZPanelMouseMoveRectElement(caption, left, top, width, height);
    // Unlike the two rectangles above, this one has to notice the pointer, hence the entry. The
    // element is not handed the entry itself.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelLineElement* ZCanpusPanelX::CreateZPanelLineElement(char* caption, int left, int top, int width,
    int height)
{
    // Lines and table lines get the offsets and nothing more, so a line drawn across a cell does
    // not take the pointer away from that cell.
    ZPanelLineElement* e = panelList->CreateZPanelLineElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelTableLineElement* ZCanpusPanelX::CreateZPanelTableLineElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelTableLineElement* e = panelList->CreateZPanelTableLineElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelKeisenLineElement* ZCanpusPanelX::CreateZPanelKeisenLineElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelKeisenLineElement* e = panelList->CreateZPanelKeisenLineElement(caption, left, top, width, height);
    // The one line kind here that can be hit; leaving this out would make it behave like the lines
    // above.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelDividerElement* ZCanpusPanelX::CreateZPanelDividerElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelDividerElement* e = panelList->CreateZPanelDividerElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    // A divider stands in two lists: the hit list lets the pointer find it, and the divider list
    // lets the area reach its dividers without searching all elements. Code that removes one has
    // to think of both entries.
    area->GetDividerList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelCaptionDividerElement* ZCanpusPanelX::CreateZPanelCaptionDividerElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelCaptionDividerElement* e = panelList->CreateZPanelCaptionDividerElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    // The caption variant needs the same two entries, or the area would not count it among its
    // dividers.
    area->GetDividerList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelMessageRowElement* ZCanpusPanelX::CreateZPanelMessageRowElement(char* caption, int left, int top, int width,
    int height)
{
    ZPanelMessageRowElement* e = panelList->CreateZPanelMessageRowElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    // Message rows are gathered in a list of their own besides the hit list, so the area can walk
    // the rows without testing the type of every element.
    area->GetMessageRowList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// ---- check boxes, radio buttons, combos, date fields and colour elements ----

ZPanelCheckBoxElement* ZCanpusPanelX::CreateZPanelCheckBoxElement(char* caption, int left, int top,
                                                                  int width, int height)
{
    ZPanelCheckBoxElement* e =
        panelList->CreateZPanelCheckBoxElement(caption, left, top, width, height);
    // No editor or pop-up is borrowed, so no flag has to be raised first; the element's own entry
    // is all it needs from the area.
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelRadioButtonElement* ZCanpusPanelX::CreateZPanelRadioButtonElement(char* caption, int left,
                                                                        int top, int width,
                                                                        int height)
{
    ZPanelRadioButtonElement* e =
        panelList->CreateZPanelRadioButtonElement(caption, left, top, width, height);
    // The button is registered alone. Nothing here ties it to other radio buttons, so any grouping
    // has to be arranged after creation.
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelComboBoxElement* ZCanpusPanelX::CreateZPanelComboBoxElement(char* caption, int left, int top,
                                                                  int width, int height)
{
    area->IsComboCreateBl(1);
    ZPanelComboBoxElement* e =
        panelList->CreateZPanelComboBoxElement(caption, left, top, width, height);
    // One pop-up serves all elements that borrow it. What it shows therefore has to be set for the
    // element that opens it, not once at creation.
    e->SetPopUp(area->GetComboPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelComboBoxElement* ZCanpusPanelX::CreateZPanelComboCheckBoxElement(char* caption, int left,
                                                                       int top, int width,
                                                                       int height)
{
    // Made by the same list factory as the plain combo; only the pop-up differs. The flag here and
    // GetComboCheckPop below must change together, or the element would be given a pop-up that was
    // not asked for.
    area->IsComboCheckCreateBl(1);
    ZPanelComboBoxElement* e =
        panelList->CreateZPanelComboBoxElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboCheckPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// Search fields (flat and framed).
namespace {
// Shared by the two search field types, which need the same three loans. The caller must raise the
// combo and edit flags first, since the getters are read here. Borrow stays with the caller
// because it hands out the panel's own members.
template <class Field>
Field* LendSearchShares(Field* e, ZCanpusPanelXArea* area)
{
    e->SetPopUp(area->GetComboPop());
    e->SetZEdit(area->GetZEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    return e;
}
}  // namespace

ZPanelSearchEditElement* ZCanpusPanelX::CreateZPanelSearchEditElement(char* caption, int left,
                                                                       int top, int width,
                                                                       int height)
{
    // Both flags come before the helper call: the helper reads the pop-up and the editor straight
    // away and raises nothing itself.
    area->IsComboCreateBl(1);
    area->IsEditCreateBl(1);
    auto* e = LendSearchShares(
        panelList->CreateZPanelSearchEditElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelSearchEditRectElement* ZCanpusPanelX::CreateZPanelSearchEditRectElement(char* caption,
                                                                               int left, int top,
                                                                               int width,
                                                                               int height)
{
    // The framed field takes the same pop-up and editor as the flat one, so a form that holds both
    // kinds still uses one of each.
    area->IsComboCreateBl(1);
    area->IsEditCreateBl(1);
    auto* e = LendSearchShares(
        panelList->CreateZPanelSearchEditRectElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

// ---- file, picture, colour and password-button elements ----

namespace {
// Enters an element in the ordinary hit list, gives it its entry and returns it with its own type,
// so the factories can wrap the creating call without a cast. It suits kinds that borrow no editor
// or pop-up. The element is used at once, so it must not be null.
template <class Kind>
Kind* InHitList(Kind* e, ZCanpusPanelXArea* area)
{
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    return e;
}
}  // namespace

ZPanelFileDroperElement* ZCanpusPanelX::CreateZPanelFileDroperElement(char* caption, int left, int top, int width, int height)
{
    ZPanelFileDroperElement* e = panelList->CreateZPanelFileDroperElement(caption, left, top, width, height);
    // The drop field goes into the picture hit list, not the ordinary one. A search of
    // GetMouseCheckList alone, such as the one in ZMouseOnFocusCPXArea, does not look at this
    // list.
    e->SetMouseOnWrapelm(area->GetGazouMouseCheckList()->AddZPanelControlWrapElement(e));
    // This second list is about dropped files and is independent of the pointer lists; both
    // entries are needed for an element that takes hits and drops.
    area->GetDropFileList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelFileExpRowElement* ZCanpusPanelX::CreateZPanelFileExpRowElement(char* caption, int left, int top, int width, int height)
{
    // The creating call is an argument, so the element is already in the panel's list when the
    // helper enters it in the hit list.
    auto* e = InHitList(panelList->CreateZPanelFileExpRowElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelFileLabelElement* ZCanpusPanelX::CreateZPanelFileLabelElement(char* caption, int left, int top, int width, int height)
{
    // The label is entered for hits but not in the drop list, so showing a file does not make it a
    // place to drop one.
    auto* e = InHitList(panelList->CreateZPanelFileLabelElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelFileKaiwaLabelElement* ZCanpusPanelX::CreateZPanelFileKaiwaLabelElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelFileKaiwaLabelElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

namespace {
// Registers a picture in the picture hit list and numbers it by the length of its list. The
// picture is created before this body runs, so it is counted too: after two pictures, the third
// gets id 3. These ids do not come from elementNumber and can equal one that does, so an id alone
// does not tell a picture from a cell.
template <class Kind>
Kind* AsPicture(Kind* e, ZPanelElementList* images, ZCanpusPanelXArea* area)
{
    e->SetMouseOnWrapelm(area->GetGazouMouseCheckList()->AddZPanelControlWrapElement(e));
    e->SetId(static_cast<std::uint64_t>(images->GetCount()));
    return e;
}
}  // namespace

ZPanelGazouPngElement* ZCanpusPanelX::CreateZPanelGazouPngElement(char* caption, int left, int top, int width, int height)
{
    // The list is named twice on purpose: once to create the picture and once to count it. Both
    // must be the same list, or the id would be the length of another one.
    auto* e = AsPicture(gazouList->CreateZPanelGazouPngElement(caption, left, top, width, height), gazouList, area);
    Borrow(e);
    return e;
}

ZPanelGazouPngElement2* ZCanpusPanelX::CreateZPanelGazouPngElement2(char* caption, int left, int top, int width, int height)
{
    // Both picture kinds live in gazouList and so share one run of ids: a picture of this kind
    // made after one of the other continues the count.
    auto* e = AsPicture(gazouList->CreateZPanelGazouPngElement2(caption, left, top, width, height), gazouList, area);
    Borrow(e);
    return e;
}

// Also a drop target, so that a file dropped on it reaches it without its owner's help.
ZPanelImageElement* ZCanpusPanelX::CreateZPanelImageElement(char* caption, int left, int top, int width, int height)
{
    // Although it shows an image, this element belongs to panelList and the ordinary hit list. It
    // is not counted with the pictures above and gets no id here.
    auto* e = InHitList(panelList->CreateZPanelImageElement(caption, left, top, width, height), area);
    area->GetDropFileList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelBitmapElement* ZCanpusPanelX::CreateZPanelBitmapElement(char* caption, int left, int top, int width, int height)
{
    // A bitmap takes hits like the image element but is not entered as a drop target.
    auto* e = InHitList(panelList->CreateZPanelBitmapElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelColorIConElement* ZCanpusPanelX::CreateZPanelColorIConElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelColorIConElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelPassIconButtonElement* ZCanpusPanelX::CreateZPanelPassIconButtonElement(char* caption, int left, int top, int width, int height)
{
    // This button keeps its hit entry, while the button factories further down let theirs go. It
    // borrows no editor; the pass editor is lent only to the pass field.
    auto* e = InHitList(panelList->CreateZPanelPassIconButtonElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

ZPanelFileIconLabelElement* ZCanpusPanelX::CreateZPanelFileIconLabelElement(char* caption, int left, int top, int width, int height)
{
    auto* e = InHitList(panelList->CreateZPanelFileIconLabelElement(caption, left, top, width, height), area);
    Borrow(e);
    return e;
}

// Date fields and the combo kinds beside the plain combo (edit, number and font combos).
ZPanelCarenderElement* ZCanpusPanelX::CreateZPanelCarenderElement(char* caption, int left, int top,
                                                                  int width, int height)
{
    // The calendar has its own flag and pop-up, apart from the two combo pop-ups. The hover
    // handler in ZMouseOnFocusCPXArea leaves elements alone while the pointer is over that
    // pop-up's visible window.
    area->IsCarenderPopCreateBl(1);
    ZPanelCarenderElement* e =
        panelList->CreateZPanelCarenderElement(caption, left, top, width, height);
    e->SetCarenderPop(area->GetCarenderPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelEditComboElement* ZCanpusPanelX::CreateZPanelEditComboElement(char* caption, int left,
                                                                    int top, int width, int height)
{
    // An editable combo is a combo and an edit in one, so it borrows the plain pop-up and the
    // plain editor, and needs both flags raised.
    area->IsComboCreateBl(1);
    area->IsEditCreateBl(1);
    ZPanelEditComboElement* e =
        panelList->CreateZPanelEditComboElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboPop());
    e->SetZEdit(area->GetZEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelEditComboElement* ZCanpusPanelX::CreateZPanelNumberEditComboElement(char* caption, int left,
                                                                          int top, int width,
                                                                          int height)
{
    area->IsComboCreateBl(1);
    // Number entry changes the flag, the list's factory and the editor; the pop-up is still the
    // plain one. All three have to agree for the field to get the number editor.
    area->IsEditNumberCreateBl(1);
    ZPanelEditComboElement* e =
        panelList->CreateZPanelNumberEditComboElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboPop());
    e->SetZEdit(area->GetZNumberEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelFontComboBoxElement* ZCanpusPanelX::CreateZPanelFontComboBoxElement(char* caption, int left,
                                                                          int top, int width,
                                                                          int height)
{
    // The font combo borrows the check pop-up, not the plain one, and so shares it with the check
    // combos. A change made to that pop-up for one kind reaches the other.
    area->IsComboCheckCreateBl(1);
    ZPanelFontComboBoxElement* e =
        panelList->CreateZPanelFontComboBoxElement(caption, left, top, width, height);
    e->SetPopUp(area->GetComboCheckPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

// ---- button elements, sheet tab, spin arrow, switch, select button, icon and picture
// buttons, icon label ----

ZPanelButtonElement* ZCanpusPanelX::CreateZPanelButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelButtonElement* e = panelList->CreateZPanelButtonElement(caption, left, top, width, height);
    // From here on, most button kinds leave the returned entry unused: the hit list knows the
    // button, but the button is not told its entry. Code that needs the entry has to look it up in
    // the list.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelLbtButtonElement* ZCanpusPanelX::CreateZPanelLbtButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelLbtButtonElement* e = panelList->CreateZPanelLbtButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelLeftRightButtonElement* ZCanpusPanelX::CreateZPanelLeftRightButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelLeftRightButtonElement* e = panelList->CreateZPanelLeftRightButtonElement(caption, left, top, width, height);
    // Registered once as a whole, although its name speaks of two sides; telling one side from the
    // other is not settled in this factory.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelPlusButtonElement* ZCanpusPanelX::CreateZPanelPlusButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelPlusButtonElement* e = panelList->CreateZPanelPlusButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelScrollButtonElement* ZCanpusPanelX::CreateZPanelScrollButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelScrollButtonElement* e = panelList->CreateZPanelScrollButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelScrollSliderElement* ZCanpusPanelX::CreateZPanelScrollSliderElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelScrollSliderElement* e = panelList->CreateZPanelScrollSliderElement(caption, left, top, width, height);
    // The slider is just another element in the hit list. No scroll control is attached here, so
    // linking it to one is a separate step.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelTabBElement* ZCanpusPanelX::CreateZPanelTabBElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelTabBElement* e = panelList->CreateZPanelTabBElement(caption, left, top, width, height);
    // The tab is not entered in the tab list of ZTabCPXArea here, and GetTabOfId searches only
    // that list. Until it is added there, the tab can be hit but not found by id.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelUpDownBtElement* ZCanpusPanelX::CreateZPanelUpDownBtElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelUpDownBtElement* e = panelList->CreateZPanelUpDownBtElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelHorizonSwitchElement* ZCanpusPanelX::CreateZPanelHorizonSwitchElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelHorizonSwitchElement* e = panelList->CreateZPanelHorizonSwitchElement(caption, left, top, width, height);
    // Only hits and offsets are set up; the starting position of the switch is not chosen here.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelSelectButtonElement* ZCanpusPanelX::CreateZPanelSelectButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelSelectButtonElement* e = panelList->CreateZPanelSelectButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelIconButtonElement* ZCanpusPanelX::CreateZPanelIconButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelIconButtonElement* e = panelList->CreateZPanelIconButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    // The flag has to precede GetHTool on the next line, as the handle is read at once and passed
    // on. Its place after the hit list entry does not matter, since the two steps do not depend on
    // each other.
    area->IsToolCreateBl(1);
    e->SetHTool(area->GetHTool());
    Borrow(e);
    return e;
}

ZPanelIconButtonBottomLbElement* ZCanpusPanelX::CreateZPanelIconButtonBottomLbElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelIconButtonBottomLbElement* e = panelList->CreateZPanelIconButtonBottomLbElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    area->IsToolCreateBl(1);
    // The handle is shared by the button kinds that ask for it, so a button must not destroy it
    // when it goes away.
    e->SetHTool(area->GetHTool());
    Borrow(e);
    return e;
}

ZPanelIconButtonLabelElement* ZCanpusPanelX::CreateZPanelIconButtonLabelElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelIconButtonLabelElement* e = panelList->CreateZPanelIconButtonLabelElement(caption, left, top, width, height);
    // No tool handle is lent to this one, which sets it apart from the icon buttons above; code
    // that handles icon buttons alike must not count on one.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

ZPanelIconLabelElement* ZCanpusPanelX::CreateZPanelIconLabelElement(char* caption, int left, int top,
    int width, int height)
{
    // Neither a hit entry nor a tool handle: the icon label is only drawn, and the pointer passes
    // through it to other elements.
    ZPanelIconLabelElement* e = panelList->CreateZPanelIconLabelElement(caption, left, top, width, height);
    Borrow(e);
    return e;
}

ZPanelPngButtonElement* ZCanpusPanelX::CreateZPanelPngButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelPngButtonElement* e = panelList->CreateZPanelPngButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    // PNG and SVG buttons follow the icon button exactly: hit entry, flag, handle, offsets. A
    // change to how the handle is lent has to be made in each of these factories.
    area->IsToolCreateBl(1);
    e->SetHTool(area->GetHTool());
    Borrow(e);
    return e;
}

ZPanelSvgButtonElement* ZCanpusPanelX::CreateZPanelSvgButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelSvgButtonElement* e = panelList->CreateZPanelSvgButtonElement(caption, left, top, width, height);
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    area->IsToolCreateBl(1);
    e->SetHTool(area->GetHTool());
    Borrow(e);
    return e;
}

ZPanelLabelButtonElement* ZCanpusPanelX::CreateZPanelLabelButtonElement(char* caption, int left, int top,
    int width, int height)
{
    ZPanelLabelButtonElement* e = panelList->CreateZPanelLabelButtonElement(caption, left, top, width, height);
    // A label that can be pressed: this entry is what separates its registration from that of the
    // plain label, which has none.
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

// Table cells: the grid cell, the check cell and the formula bar's reference field.

ZPanelTableEditElement* ZCanpusPanelX::CreateZPanelTableEditElement(char* caption, int left, int top, int width,
                                                                    int height)
{
    // A grid cell edits in the rich editor and can also open the combo pop-up, so both are asked
    // for before the cell is made.
    area->IsRichEditCreateBl(1);
    area->IsComboCreateBl(1);
    ++elementNumber;
    ZPanelTableEditElement* e = panelList->CreateZPanelTableEditElement(caption, left, top, width, height);
    // The id is taken right after the counter rises, before the loans. With the counter at 20 a
    // new edit cell gets 21, and a check cell made next gets 22, so cells of both kinds are
    // numbered in order of creation.
    e->SetId(elementNumber);
    e->SetZEdit(area->GeZRichEdit());
    e->SetPopUp(area->GetComboPop());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelTableCheckElement* ZCanpusPanelX::CreateZPanelTableCheckElement(char* caption, int left, int top, int width,
                                                                      int height)
{
    // The check cell borrows the same rich editor as the edit cell but no pop-up, so the combo
    // flag is left alone.
    area->IsRichEditCreateBl(1);
    ++elementNumber;
    ZPanelTableCheckElement* e = panelList->CreateZPanelTableCheckElement(caption, left, top, width, height);
    e->SetId(elementNumber);
    e->SetZEdit(area->GeZRichEdit());
    e->SetMouseOnWrapelm(area->GetMouseCheckList()->AddZPanelControlWrapElement(e));
    Borrow(e);
    return e;
}

ZPanelTableSansyoEditElement* ZCanpusPanelX::CreateZPanelTableSansyoEditElement(char* caption, int left, int top,
                                                                                int width, int height)
{
    // The reference field has an editor of its own, so it does not compete with the cells for the
    // rich editor. It takes no number either, and creating one leaves no gap in the cell ids.
    area->IsSansyoEditCreateBl(1);
    ZPanelTableSansyoEditElement* e =
        panelList->CreateZPanelTableSansyoEditElement(caption, left, top, width, height);
    e->SetZEdit(area->GetZSansyoEdit());
    area->GetMouseCheckList()->AddZPanelControlWrapElement(e);
    Borrow(e);
    return e;
}

