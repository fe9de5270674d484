#pragma once
// The translation layer of the programming programs: the only gateway from a
// program's English texts to the screen. Each program installs its
// parameters (its translator, its flags, the width to which short prompts are
// padded, what a box answers in an automation run, its default title and its
// error reporter) before it shows anything.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QComboBox;

namespace plat {
class Dictionary;
}

namespace app {

struct NlsParameters {
    // The dictionary of the frame window; null until the frame window loads.
    std::function<const plat::Dictionary*()> translator;
    // While set, failures are not trapped.
    std::function<bool()> debugMode;
    // While either is set no box is shown.
    std::function<bool()> suppressMessages;
    std::function<bool()> automationRun;
    // What a box answers in an automation run, by its style number.
    std::function<int(int style)> automationAnswer;
    // A prompt shorter than this is padded with blanks on the right.
    int padWidth = 0;
    // The English title an empty title becomes (translated).
    QString defaultTitle;
    // Whether the fillers trap their failures (outside a debug run), and
    // whether the message box traps its own also in a debug run.
    bool fillersTrap = false;
    bool msgBoxAlwaysTraps = false;
    // The program's common error reporter for the failure being handled.
    std::function<void(const QString& location)> reportError;
};

void InstallNls(NlsParameters parameters);
const NlsParameters& CurrentNls();

// Translates the text through the dictionary and fills the placeholders
// "%0:s" to "%19:s" with the arguments (index 0 first, at most 21 given;
// slot 20 is never used). A failure is reported with "Translation Module -
// NLSFmt" and gives the empty text.
QString NLSFmt(const QString& text, const QVariantList& args = {});
QString NLSFmt(const QString& text, const QStringList& args);

// The translated message box. The caller's prompt is padded with blanks to
// the program's width when shorter, and an empty title becomes the program's
// translated title; both are written back. Style numbers as for a plain
// message box. Shows nothing and answers 0 while messages are suppressed;
// in an automation run it answers the program's automation answer.
int NLSMsgBox(QString& text, int buttons, QString& title);

int ReturnNLSButtons(int buttons);
int ReturnNLSDialogType(int buttons);

// Fills a combo box with the translations of the texts. With update 0 the
// box is cleared, filled and its first entry selected; otherwise the
// entries at the same indexes are replaced and the selection stays.
void FillComboBox(QComboBox* combo, const QStringList& texts, int update);
// Entry i becomes the translation of texts[i] with the item value values[i];
// the first entry is then selected.
void FillItemComboBox(QComboBox* combo, const QStringList& texts, const QList<long>& values);

// A grid with settable column captions.
class CaptionedGrid {
public:
    virtual ~CaptionedGrid() = default;
    virtual int ColumnCount() const = 0;
    virtual void SetColumnCaption(int column, const QString& caption) = 0;
};
void SetTDBGridCaptions(CaptionedGrid& grid, const QStringList& texts);

// A grid whose columns hold value items (a stored value and the value shown).
class ValueItemGrid {
public:
    virtual ~ValueItemGrid() = default;
    virtual void SetValueItem(int column, int index, const QString& text, bool stored) = 0;
};
// Item i of the column gets the translation of texts[i]: as its stored value
// when the selector is "Value", otherwise as its displayed value.
void FillTGridComboBox(ValueItemGrid& grid, int column, const QString& field, const QStringList& texts);

} // namespace app
