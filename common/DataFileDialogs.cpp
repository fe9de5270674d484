// The data-file dialogs' shared parts.
#include "common/DataFileDialogs.h"

#include "common/Application.h"
#include "extensions/DialogTemplates.h"
#include "extensions/Extensions.h"
#include "extensions/cCommonDialog.h"
#include "platform/Encoding.h"
#include "platform/System.h"

#include <QFile>
#include <QPlainTextEdit>

namespace app {

int32_t DataFileOpenFlags()
{
    return Extensions::OFN_EXPLORER | Extensions::OFN_FILEMUSTEXIST | Extensions::OFN_PATHMUSTEXIST |
           Extensions::OFN_ENABLETEMPLATE | Extensions::OFN_HIDEREADONLY;
}

int32_t DataFileSaveFlags()
{
    return Extensions::OFN_EXPLORER | Extensions::OFN_PATHMUSTEXIST | Extensions::OFN_ENABLETEMPLATE |
           Extensions::OFN_HIDEREADONLY | Extensions::OFN_OVERWRITEPROMPT;
}

void SetUpDataFileDialog(Extensions::cCommonDialog& dlg, QWidget* owner, const QString& fileName,
                         const QString& folder, const QString& defaultExt, const QString& filter, bool save)
{
    dlg.setHWnd(owner);
    dlg.setFileName(fileName);
    dlg.setInitDir(folder);
    dlg.setDefaultExt(defaultExt);
    dlg.setFilter(filter);
    dlg.setFlags(save ? DataFileSaveFlags() : DataFileOpenFlags());
    dlg.setCancelError(false);
    dlg.setHookDialog(true);
    dlg.cdLoadLibrary(AppMakePath({plat::ProgramFolder(), QStringLiteral("Mirvane.dll")}));
    dlg.setTemplateName(save ? Extensions::kSaveTemplate : Extensions::kOpenTemplate);
}

QStringList ReadDataFileLines(const QString& path, bool& opened)
{
    QFile f(path);
    opened = f.open(QIODevice::ReadOnly);
    if (!opened)
        return {};
    QString text = plat::FromCp1252(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString DataFileHeader::InfoText() const
{
    QString text;
    for (const QString& line : infoLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

bool ReadDataFileHeader(const QString& path, DataFileHeader& header)
{
    bool opened = false;
    const QStringList lines = ReadDataFileLines(path, opened);
    if (!opened || lines.isEmpty() || lines.first() != QLatin1String("***"))
        return false;
    // A comment block when "###" comes before "---".
    bool commentBlock = false;
    for (const QString& l : lines) {
        if (l == QLatin1String("---"))
            break;
        if (l == QLatin1String("###")) {
            commentBlock = true;
            break;
        }
    }
    DataFileHeader h;
    qsizetype i = 1;
    if (commentBlock) {
        for (bool first = true; i < lines.size() && lines[i] != QLatin1String("###"); ++i, first = false)
            if (first || !lines[i].startsWith(QLatin1Char('#')))
                h.comments += lines[i] + QStringLiteral("\r\n");
        ++i; // the "###" line
    }
    for (; i < lines.size() && lines[i] != QLatin1String("---"); ++i)
        h.infoLines << lines[i];
    if (h.infoLines.isEmpty())
        return false;
    header = h;
    return true;
}

QString DialogControlText(QWidget* hDlg, int32_t id)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(hDlg, id)))
        return edit->toPlainText();
    return {};
}

void SetDialogControlText(QWidget* hDlg, int32_t id, const QString& text)
{
    if (auto* edit = qobject_cast<QPlainTextEdit*>(Extensions::GetDlgItem(hDlg, id)))
        edit->setPlainText(text);
}

QString TrimLineEnds(QString text)
{
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

bool DataFileNameOK(const QString& path, const FileNameMessage& show)
{
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(cut + 1);
    const QString folder = cut < 0 ? QString() : path.left(cut + 1);
    for (const QChar c : QStringLiteral("\\/:*?\"<>|")) {
        if (name.contains(c)) {
            show(QStringLiteral("The file name cannot contain the %0:s character"), QStringList{QString(c)},
                 QStringLiteral("File Save error"));
            return false;
        }
    }
    if (!AppFolderExists(folder)) {
        show(QStringLiteral("The folder%0:s%1:s%0:sdoes not exist"), QStringList{QStringLiteral("\r\n"), folder},
             QStringLiteral("File Save error"));
        return false;
    }
    return true;
}

} // namespace app
