#pragma once
// The translation layer of the trunked program: the suite's (common/NLS.h)
// with this program's parameters. Prompts are padded to 50 characters, no
// box is shown in an automation run (every question answers 0 and takes its
// "no" branch), an empty title is "KV4700 Ralun Application", and the
// fillers trap their failures.

#include "common/NLS.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace ralun {

using app::NLSFmt;
using app::ReturnNLSButtons;
using app::ReturnNLSDialogType;
using app::FillComboBox;
using app::FillItemComboBox;
using app::FillTGridComboBox;
using app::SetTDBGridCaptions;

// The prompt and the title are written back (padded, and the default title).
int NLSMsgBox(QString& prompt, int buttons, QString& title);
int NLSMsgBox(const QString& prompt, int buttons = 0, const QString& title = {});

// The text of the last message box asked for, shown or not (an automation
// run shows none): what a failed run tells its automation client. Forget
// starts afresh.
QString LastMessageText();
void ForgetLastMessage();

// This program's parameters of the translation layer; the program's context
// adds its failure reporter.
app::NlsParameters RalunNls();

} // namespace ralun
