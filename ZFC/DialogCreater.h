// Builds a dialog on demand, so that a caller can show a loading pop-up while the dialog
// is being built (ShowDialogAndYomikomiPopup) and then place and show it. The creator
// owns the dialog it built last; the kinds for data sets derive from this base and keep
// the data set they were given (not owned). The search and list-view kinds build no
// dialog: after CreateZDialog they hold none, and ShowDialogAndYomikomiPopup then shows
// nothing.
#pragma once

#include "ZfcExport.h"

class ZDataSet;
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

class ZFC_API SearchDialogCreater : public DialogCreater {
public:
    explicit SearchDialogCreater(ZDataSet* dataSet) : dataSet(dataSet) {}
    ZDataSet* GetDataSet() const { return dataSet; }

private:
    ZDataSet* dataSet;
};

class ZFC_API ListViewDialogCreater : public DialogCreater {
public:
    explicit ListViewDialogCreater(ZDataSet* dataSet) : dataSet(dataSet) {}
    ZDataSet* GetDataSet() const { return dataSet; }

private:
    ZDataSet* dataSet;
};
