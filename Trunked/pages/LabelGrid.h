#pragma once
// The labelled grids of the preset calls and status labels pages: an array
// grid whose column 0 is a number and column 1 a label unique in the grid
// (the radio display's characters). What the two pages share: a refused
// cell that shows its old value again, the search for a number or label
// held by another row, the save's rule on labels that repeat, and the
// grid's clipboard (Copy, Paste and Select All on the frame's grid edit
// menu): rows copied as tab-separated text under a header of the column
// captions, and such text pasted back into the row array.

#include "common/ArrayGridPage.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <vector>

namespace ralun {

// A page's settings of the clipboard: the identifiers a pasted row may
// carry, the one a renumbered row takes when every one in the range is
// held (-1: none, the row is not pasted), the flags of an invalid
// identifier and label, the default label's stem (English) and the texts
// (English): the paste's messages in their order, then the location texts
// of Copy and Select All.
struct LabelClipboard {
    int firstIdent = 1;
    std::function<int()> lastIdent{};
    int fallbackIdent = -1;
    unsigned invalidIdent = 8;
    unsigned invalidLabel = 16;
    QString stem{};
    QString notValid{}, identsAndLabelsInUse{}, identsInUse{}, labelsInUse{}, noneFits{}, someFit{}, invalidData{},
        ready{}, failure{};
    QString copyText{}, selectAllText{};
};

class LabelGridPage : public app::ArrayGridPage {
public:
    // The page of the window KV_PAGE is making.
    explicit LabelGridPage(app::ArrayGridTraits traits);

protected:
    enum { cId = 0, cLabel = 1 };
    // The row flags of a paste.
    enum : unsigned { kNotRowData = 1, kIdentInUse = 2, kLabelInUse = 4 };

    // Gives the grid its clipboard actions (call once, after BindGrid).
    void BindClipboard(LabelClipboard settings);
    // The page's check of a pasted row's fields after the label (messages
    // shown): the flags it finds. A field it finds invalid takes its default
    // in RepairFields.
    virtual unsigned CheckOtherFields(QStringList& fields) const
    {
        (void)fields;
        return 0;
    }
    virtual void RepairFields(QStringList& fields, unsigned flags) const
    {
        (void)fields;
        (void)flags;
    }

    // The clipboard's steps.
    void CopyRows();
    void PasteRows();
    void SelectAllRows();
    // The clipboard's data rows (their fields joined with tabs) and their
    // flags; the flags of all rows combined.
    unsigned ReadClipboard(QStringList& rows, std::vector<unsigned>& flags) const;
    unsigned CheckRow(QStringList& fields) const;
    // The rows the grid holds after writing the first `count` data rows,
    // and how many of them could be written (a row stops the writing when
    // its identifier would leave the page's range or the grid would pass
    // its maximum).
    std::vector<QStringList> WrittenRows(int count, bool overwrite, const QStringList& rows,
                                         const std::vector<unsigned>& flags, int& written) const;

    // A refusal of the cell being edited: its editor shows the old text
    // again; false.
    bool Refuse(const QString& oldText) const;
    // Whether a row other than `row` (from 1; 0: any row) holds the number
    // or the label.
    bool IdentElsewhere(int row, int number) const;
    bool LabelElsewhere(int row, const QString& label) const;
    // The save's rule, row by row from the first: the page's own check of
    // the row (false ends it), then a label that a later row repeats is
    // refused with both rows' numbers. False: refused (the grid has the
    // focus).
    bool LabelsUnique(const std::function<bool(int row)>& rowCheck = {}) const;

private:
    QStringList captions() const;

    LabelClipboard m_clipboard;
};

// Letters a to z typed as capitals; "\" and "~" dropped.
int16_t LabelKey(int16_t key);

} // namespace ralun
