#pragma once
// The labelled grids of the preset calls and status labels pages: an array
// grid whose column 0 is a number and column 1 a label unique in the grid
// (the radio display's characters). What the two pages share: a refused
// cell that shows its old value again, the search for a number or label
// held by another row, and the save's rule on labels that repeat.

#include "common/ArrayGridPage.h"

#include <QString>

#include <functional>

namespace ralun {

class LabelGridPage : public app::ArrayGridPage {
public:
    LabelGridPage(const char* window, app::ArrayGridTraits traits);

protected:
    enum { cId = 0, cLabel = 1 };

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
};

// Letters a to z typed as capitals; "\" and "~" dropped.
int16_t LabelKey(int16_t key);

} // namespace ralun
