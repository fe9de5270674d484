#pragma once
// The translation layer of the conventional program: the only gateway from
// the program's English texts to the screen.

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;

namespace mavek {

// Translates the text through the dictionary and fills the placeholders
// "%0:s" to "%19:s" with the arguments (index 0 first, at most 21 given;
// slot 20 is never used).
QString NLSFmt(const QString& text, const QVariantList& args = {});
QString NLSFmt(const QString& text, const QStringList& args);

// The translated message box. The caller's text is padded with blanks to 92
// characters when shorter (the padding is written back). Style numbers as
// for a plain message box; an empty title gives the translated program title.
int NLSMsgBox(QString& text, int buttons, QString title = {});
int NLSMsgBox(const QString& text, int buttons = 0, const QString& title = {});

int ReturnNLSButtons(int buttons);
int ReturnNLSDialogType(int buttons);

bool NotInComboList(const QComboBox* combo, const QString& text);
void FillComboBox(QComboBox* combo, const QStringList& texts, int overwrite);

// A grid with settable column captions.
class CaptionedGrid {
public:
    virtual ~CaptionedGrid() = default;
    virtual int ColumnCount() const = 0;
    virtual void SetColumnCaption(int column, const QString& caption) = 0;
};
void SetTDBGridCaptions(CaptionedGrid& grid, const QStringList& texts);

QString NLSNoneInitial();

} // namespace mavek
