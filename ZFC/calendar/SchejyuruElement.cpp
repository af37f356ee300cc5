/*
 * Sets up the entries of a schedule list and chains them together. An entry starts with its own
 * colours and two fonts made by the helpers here, and its text setters copy into fixed arrays
 * inside the entry. The list creates an entry, links it at the tail and hands it back for the
 * caller to fill in.
 */
#include "SchejyuruElement.h"

#include "ZSjisText.h"
#include "containers/ListLinks.h"

namespace {
void CopyText(char* field, size_t size, const char* text)
{
    // A null text counts as an empty one. The size comes from sizeof at the call, which is right
    // only while the fields are arrays and not pointers.
    sjis::Copy(field, size, text ? text : "");
}

std::unique_ptr<Fontable> EntryFont()
{
    auto f = std::make_unique<Fontable>();
    f->SetFontSize(9);
    f->SetFormat(DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    f->SetVIchi(4);
    f->SetMojiBKMode(OPAQUE);
    f->SetLeftIndent(3);
    f->GetFontC()->SetDisableCr(0xC6C6C6);
    return f;
}

std::unique_ptr<Fontable> PopFont()
{
    auto f = std::make_unique<Fontable>();
    f->SetFontSize(9);
    return f;
}
}  // namespace

SchejyuruElement::SchejyuruElement()
    : backGroundC(std::make_unique<Colorable>()), penC(std::make_unique<Colorable>()),
      fontable(EntryFont()), popFontable(PopFont())
{
    SetDefIconLeft(1);
    SetDefIconTop(1);
    SetDefIconWidth(16);
    SetDefIconHeight(16);
}

SchejyuruElement::~SchejyuruElement() = default;

void SchejyuruElement::SetTempData(const char* text) { CopyText(tempData, sizeof tempData, text); }
void SchejyuruElement::SetTime(const char* text) { CopyText(time, sizeof time, text); }
void SchejyuruElement::SetKeikokubi(const char* text)
{
    CopyText(keikokubi, sizeof keikokubi, text);
}
void SchejyuruElement::SetKeikokued(const char* text)
{
    CopyText(keikokued, sizeof keikokued, text);
}
void SchejyuruElement::SetKoukaihani(const char* text)
{
    CopyText(koukaihani, sizeof koukaihani, text);
}
void SchejyuruElement::SetTitle(const char* text) { CopyText(title, sizeof title, text); }
void SchejyuruElement::SetTantou(const char* text) { CopyText(tantou, sizeof tantou, text); }
void SchejyuruElement::SetHiduke(const char* text) { CopyText(hiduke, sizeof hiduke, text); }

SchejyuruList::SchejyuruList() = default;

SchejyuruList::~SchejyuruList() = default;

SchejyuruElement* SchejyuruList::CreateSchejyuruElm()
{
    auto* entry = new SchejyuruElement;
    ZListXElement* last = GetLastElement();
    // The tail pointer goes through Append and is then stored back, and the count rises with it;
    // the three steps belong together. The returned entry is already linked, so deleting it alone
    // would leave the chain pointing at freed memory.
    zchain::Append<XLinks>(last, static_cast<ZListXElement*>(entry));
    SetLastElement(last);
    SetCount(GetCount() + 1);
    return entry;
}
