#pragma once
// The translation layer of the conventional program: the only gateway from
// the program's English texts to the screen.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/NLS.h"

class QComboBox;

namespace mavek {

// The suite's translation layer (common/NLS.h) with this program's
// parameters (InstallMavekContext): prompts padded to 92 characters, in an
// automation run Yes to a Yes/No question with the question icon and OK to
// OK/Cancel with the information icon, the title "KV4700 Mavek Application".
QString NLSFmt(const QString& text, const QVariantList& args = {});
QString NLSFmt(const QString& text, const QStringList& args);

// The translated message box. The caller's text is padded with blanks to 92
// characters when shorter (the padding is written back). Style numbers as
// for a plain message box; an empty title gives the translated program title.
int NLSMsgBox(QString& text, int buttons, QString title = {});
int NLSMsgBox(const QString& text, int buttons = 0, const QString& title = {});

using app::ReturnNLSButtons;
using app::ReturnNLSDialogType;

bool NotInComboList(const QComboBox* combo, const QString& text);
using app::FillComboBox;

using app::CaptionedGrid;
using app::SetTDBGridCaptions;

QString NLSNoneInitial();

// This program's parameters of the translation layer; the program's context
// adds its failure reporter.
app::NlsParameters MavekNls();

} // namespace mavek
