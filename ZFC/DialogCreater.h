// Builds a dialog on demand, so that a caller can show a loading pop-up while the dialog
// is being built (ShowDialogAndYomikomiPopup) and then place and show it. The creator
// owns the dialog it built last; the kinds for data sets derive from this base.
#pragma once

#include "ZfcExport.h"

class ZDialogControl;

class ZFC_API DialogCreater {
public:
    DialogCreater() = default;
    // Destroys the dialog's window and the dialog.
    virtual ~DialogCreater();
    // Destroys the current dialog; this base builds none.
    virtual void CreateZDialog();

    ZDialogControl* GetDialogControl() const { return dialog; }
    char* GetCaption() { return caption; }
    // Copies a caption shorter than 128 bytes; a longer one leaves the caption as it was.
    void SetCaption(char* text);

    // One owner per dialog: a copy would delete it twice.
    DialogCreater(const DialogCreater&) = delete;
    DialogCreater& operator=(const DialogCreater&) = delete;

protected:
    void DestroyDialog();
    // Takes over a newly built dialog (not shown yet).
    void SetDialogControl(ZDialogControl* built) { dialog = built; }

private:
    ZDialogControl* dialog = nullptr;
    char caption[128] = {};
};
