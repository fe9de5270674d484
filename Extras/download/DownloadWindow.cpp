/*
 * Shows the download window and turns its buttons into calls on the download manager. The report,
 * erase and download handlers follow one pattern: leave if the manager is busy, hold a BusyScope,
 * set m_busy and disable the buttons, run the work inside AtBoundary, then undo this. The list
 * carries state of its own, since a number stored in each erasable row says whether it is marked,
 * and the erase handler reads the marks from there. The display methods set the status panels, the
 * progress bar and the list. While a run is in progress the window refuses to close.
 */
#include "DownloadWindow.h"

#include "DLManager.h"

#include "Dialogs.h"
#include "extensions/Extensions.h"
#include "extensions/cCommonDialog.h"
#include "platform/Error.h"
#include <QTextStream>
#include <QFile>
#include <QSaveFile>
#include "common/SaveFile.h"
#include <QCloseEvent>
#include "LogFile.h"
#include "Radio.h"
#include "State.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quelm {

// A code without a text of its own comes back unchanged, so "7" shows as "7", and so does a text
// that is not a number. Empty stays empty.
QString StatusText(const QString& statusCode)
{
    if (statusCode.isEmpty())
        return {};
    bool ok = false;
    const long code = statusCode.toLong(&ok);
    if (ok) {
        switch (code) {
        case 0: return Res(Txt::StatusOk);
        case 1: return Res(Txt::NoCodeSegments);
        case 2: return Res(Txt::ChecksumInvalid);
        case 3: return Res(Txt::NoCodeComponent);
        case 255: return Res(Txt::CodeNotValidated);
        default: break;
        }
    }
    return statusCode;
}

// Only the first four characters count, and a hardware text with another start gives an empty
// cell.
QString ConvertTargetHW(const QString& hardware)
{
    if (hardware.left(4) == QLatin1String("RZAC"))
        return QStringLiteral("Head");
    if (hardware.left(4) == QLatin1String("RZAB"))
        return QStringLiteral("Torso");
    return {};
}

// The order must match the column numbers that UpdateLabels fills. The same texts become the
// header line of the saved details.
const QStringList& frmDownload::ColumnHeaders()
{
    static const QStringList headers{QStringLiteral("Type"), QStringLiteral("Code and Version"),
                                     QStringLiteral("Status"), QStringLiteral("Target Hardware"),
                                     QStringLiteral("NTID")};
    return headers;
}

frmDownload::frmDownload(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDownload"));
    // 9120 by 7935 twips are 608 by 529 pixels.
    setFixedSize(Twips(9120), Twips(7935));

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 0);

    auto* portRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Port"), this);
    cboPort = new QComboBox(this);
    cboPort->setObjectName(QStringLiteral("cboPort"));
    Label2 = new QLabel(QStringLiteral("Baud Rate"), this);
    cboBaudRate = new QComboBox(this);
    cboBaudRate->setObjectName(QStringLiteral("cboBaudRate"));
    cboBaudRate->addItems({QStringLiteral("Auto"), QStringLiteral("115200"), QStringLiteral("19200"),
                           QStringLiteral("9600"), QStringLiteral("57600")});
    chkAccessLevel = new QCheckBox(QStringLiteral("Allow Unprotected Upgrade"), this);
    chkAccessLevel->setObjectName(QStringLiteral("chkAccessLevel"));
    portRow->addWidget(Label1);
    portRow->addWidget(cboPort, 1);
    portRow->addWidget(Label2);
    portRow->addWidget(cboBaudRate);
    portRow->addWidget(chkAccessLevel);
    top->addLayout(portRow);

    fraConfiguration = new QGroupBox(QStringLiteral("Configuration"), this);
    auto* frame = new QVBoxLayout(fraConfiguration);
    ListView1 = new QTreeWidget(fraConfiguration);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setColumnCount(5);
    ListView1->setHeaderLabels(ColumnHeaders());
    ListView1->header()->setStretchLastSection(false);
    frame->addWidget(ListView1, 1);
    auto* buttons = new QHBoxLayout;
    cmdConfig = new QPushButton(QStringLiteral("&Report Configuration"), fraConfiguration);
    cmdErase = new QPushButton(QStringLiteral("&Erase Configuration"), fraConfiguration);
    cmdDownload = new QPushButton(QStringLiteral("&Download"), fraConfiguration);
    cmdSaveDetails = new QPushButton(QStringLiteral("&Save Details"), fraConfiguration);
    cmdHelp = new QPushButton(fraConfiguration);
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdConfig->setObjectName(QStringLiteral("cmdConfig"));
    cmdErase->setObjectName(QStringLiteral("cmdErase"));
    cmdDownload->setObjectName(QStringLiteral("cmdDownload"));
    cmdSaveDetails->setObjectName(QStringLiteral("cmdSaveDetails"));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    for (QPushButton* b : {cmdConfig, cmdErase, cmdDownload, cmdSaveDetails, cmdHelp})
        buttons->addWidget(b);
    frame->addLayout(buttons);
    top->addWidget(fraConfiguration, 1);

    auto* current = new QGridLayout;
    lblCurrentDownload = new QLabel(QStringLiteral("Current Download :"), this);
    txtCurrentDownload = new QLineEdit(this);
    txtCurrentDownload->setObjectName(QStringLiteral("txtCurrentDownload"));
    txtCurrentDownload->setReadOnly(true);
    lblProgress = new QLabel(QStringLiteral("Progress :"), this);
    prgDownloadProgress = new QProgressBar(this);
    prgDownloadProgress->setObjectName(QStringLiteral("prgDownloadProgress"));
    current->addWidget(lblCurrentDownload, 0, 0);
    current->addWidget(txtCurrentDownload, 0, 1);
    current->addWidget(lblProgress, 1, 0);
    current->addWidget(prgDownloadProgress, 1, 1);
    top->addLayout(current);

    stsStatus = new QStatusBar(this);
    stsStatus->setObjectName(QStringLiteral("stsStatus"));
    stsStatus->setSizeGripEnabled(false);
    panelLabel = new QLabel(stsStatus);
    panelStatus = new QLabel(stsStatus);
    panelBaud = new QLabel(stsStatus);
    panelLabel->setObjectName(QStringLiteral("panel1"));
    panelStatus->setObjectName(QStringLiteral("panel2"));
    panelBaud->setObjectName(QStringLiteral("panel3"));
    stsStatus->addWidget(panelLabel);
    stsStatus->addWidget(panelStatus, 1);
    stsStatus->addPermanentWidget(panelBaud);
    top->addWidget(stsStatus);

    connect(cmdHelp, &QPushButton::clicked, this, &frmDownload::ShowHelp);
    connect(cmdConfig, &QPushButton::clicked, this, &frmDownload::cmdConfig_Click);
    connect(cmdErase, &QPushButton::clicked, this, &frmDownload::cmdErase_Click);
    connect(cmdDownload, &QPushButton::clicked, this, &frmDownload::cmdDownload_Click);
    connect(cmdSaveDetails, &QPushButton::clicked, this, &frmDownload::cmdSaveDetails_Click);
    connect(ListView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListView1_ItemClick(item); });
    // This signal also comes when code changes the selection, so SetPortCombo reaches the
    // manager's SetPort through here. Clearing the box reports index -1, and during construction
    // there may be no manager yet; both cases are passed over.
    connect(cboPort, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && m_manager)
            m_manager->SetPort(cboPort->itemText(index), m_uiDisplay);
    });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // With this context F1 works whichever control of the window has the focus.
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &frmDownload::ShowHelp);

    // Comes last because Load fills the controls created above.
    Load();
}

frmDownload::~frmDownload()
{
    // The manager drops its reference (and the port object on this window's
    // serial control) while the window goes.
    if (m_manager)
        m_manager->ReleaseDownloadWindow();
}

void frmDownload::Load()
{
    m_busy = false;
    QStringList ports;
    const long count = ListSerialPorts(ports);
    cboPort->clear();
    // With no ports the list still holds ListSerialPorts' own placeholder, so the count decides
    // here and not the list's size. The window shows its own wording instead.
    if (count == 0)
        cboPort->addItem(QStringLiteral("No available COM ports"));
    else
        cboPort->addItems(ports);
    cboPort->setCurrentIndex(0);

    const Version v = ComponentVersion();
    QString caption = Res(Txt::Title)
        + QStringLiteral(" (%1.%2.00.%3)").arg(v.major).arg(v.minor, 2, 10, QLatin1Char('0')).arg(v.revision, 2, 10,
                                                                                                   QLatin1Char('0'));
    if (G().debug)
        caption += QStringLiteral(" - Debug");
    setWindowTitle(caption);

    panelLabel->setText(Res(Txt::PanelStatus));
    panelStatus->setText(Res(Txt::Ready));
    panelBaud->setText(Res(Txt::NotConnected));
    chkAccessLevel->setVisible(G().debug);
    cboBaudRate->setCurrentIndex(0);
    ListView1->clear();
    // The first four widths add up to 7600, so the last column takes what is left of the list.
    SetColumnWidths({1800, 2800, 1500, 1500, -7600});
}

void frmDownload::SetColumnWidths(const std::vector<int>& twips)
{
    // A negative figure: the list's width less that many twips.
    const int width = ListView1->viewport()->width() > 0 ? ListView1->width() * 15 : Twips(8600) * 15;
    // The width is in twips here. A list of 570 pixels has 8550, so -7600 leaves 950 twips, or 63
    // pixels. At 500 pixels nothing is left, the figure becomes 0 and the column is hidden. A
    // column with a width is shown again, which undoes the hiding of an earlier call.
    for (size_t i = 0; i < twips.size(); ++i) {
        const int t = twips[i] < 0 ? std::max(0, width + twips[i]) : twips[i];
        ListView1->setColumnWidth(static_cast<int>(i), Twips(t));
        ListView1->setColumnHidden(static_cast<int>(i), t == 0);
    }
}

// An empty text shows as the ready text, but the log call gets the text as it was passed.
void frmDownload::StatusPanelStatus(const QString& text)
{
    panelStatus->setText(text.isEmpty() ? Res(Txt::Ready) : text);
    DownloadLog(text);
}

void frmDownload::StatusPanelBaud(const QString& text)
{
    panelBaud->setText(text.isEmpty() ? Res(Txt::NotConnected) : text);
}

void frmDownload::StatusPanelTag(const QString&) { panelLabel->setText(Res(Txt::Status)); }

void frmDownload::FileNameTextBox(const QString& text) { txtCurrentDownload->setText(text); }

// QProgressBar ignores a value outside its range, so without the clamp a value of 101 would leave
// the bar where it was.
void frmDownload::ProgressBar(int value) { prgDownloadProgress->setValue(std::clamp(value, 0, 100)); }

void frmDownload::ResetProgessBar()
{
    prgDownloadProgress->setRange(0, 100);
    prgDownloadProgress->setValue(0);
}

// Builds the list anew, which drops the marks the user had set.
void frmDownload::UpdateLabels(const colConfigurations& configurations)
{
    bool versionedProduct = false;
    // Looks for a product ID with "Z" as its first and "1" as its fourth character, such as
    // "ZAB1". One such entry changes the columns for the whole list.
    for (const auto& c : configurations)
        if (c->ProductID.left(1) == QLatin1String("Z") && c->ProductID.mid(3, 1) == QLatin1String("1"))
            versionedProduct = true;
    txtCurrentDownload->clear();
    ListView1->clear();
    // holdF1 goes before the product test. In each set the negative figure is the sum of the
    // widths before it, so that column fills the rest of the list, and a 0 hides its column.
    if (G().holdF1)
        SetColumnWidths({1800, -1800, 0, 0, 0});
    else if (versionedProduct)
        SetColumnWidths({1800, 2800, -4600, 0, 0});
    else
        SetColumnWidths({1800, 2800, 1500, 1500, -7600});
    const QIcon erasable = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (const auto& c : configurations) {
        // The list owns the row from here on and deletes it at the next clear.
        auto* item = new QTreeWidgetItem(ListView1);
        item->setText(0, c->ComponentType);
        item->setText(1, c->ProductID);
        // All five cells are filled even when their column is hidden, and WriteDetails saves
        // hidden columns too.
        item->setText(2, StatusText(QString::number(c->Status)));
        item->setForeground(2, c->Status != 0 ? QBrush(Qt::red) : QBrush(Qt::black));
        item->setText(3, ConvertTargetHW(c->HardwareString));
        item->setText(4, QString::number(c->NetWorkID));
        // Other rows keep no number, which reads as 0, so a click on them marks nothing.
        if (c->blnCanBeErased) {
            item->setIcon(0, erasable);
            item->setData(0, Qt::UserRole, 1); // small icon 1: erasable, 2: marked
        }
    }
}

// A plain number is compared with the entry's port number, so "3" finds "COM3:" and also "COM3:
// (unavailable)". Another text must equal the whole entry.
bool frmDownload::PortExists(const QString& port) const
{
    bool numeric = false;
    const long n = port.trimmed().toLong(&numeric);
    for (int i = 0; i < cboPort->count(); ++i) {
        const QString entry = cboPort->itemText(i);
        if (numeric ? GetPortNumber(entry) == n : entry == port)
            return true;
    }
    return false;
}

// Takes the first entry that matches by the rule of PortExists. With no match the selection stays
// as it was.
void frmDownload::SetPortCombo(const QString& port)
{
    bool numeric = false;
    const long n = port.trimmed().toLong(&numeric);
    for (int i = 0; i < cboPort->count(); ++i) {
        const QString entry = cboPort->itemText(i);
        if (numeric ? GetPortNumber(entry) == n : entry == port) {
            // A change of index runs the handler connected in the constructor, which passes the
            // entry to the manager.
            cboPort->setCurrentIndex(i);
            return;
        }
    }
}

void frmDownload::ShowHelp() { HHDisplayContents(this, kHelpContextId, GetHelpFilePath()); }

} // namespace quelm

namespace quelm {

void frmDownload::SetDownLoadManager(clsDLManager* manager)
{
    // Without this a replaced manager could go on switching this window's buttons. The old manager
    // must still exist at this point.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (m_manager)
        connect(m_manager, &clsDLManager::BusyChanged, this, [this](bool busy) {
            // Follows runs that began elsewhere, such as a call from the bus. During the window's
            // own operation the click handler sets the buttons itself.
            if (!m_busy)
                EnableButtons(!busy);
        });
}

// m_busy covers the window's own operations, the manager's flag those started elsewhere as well.
bool frmDownload::Busy() const { return m_busy || (m_manager && m_manager->Busy()); }

void frmDownload::EnableButtons(bool enable)
{
    cmdConfig->setEnabled(enable);
    cmdDownload->setEnabled(enable);
    cboPort->setEnabled(enable);
    // Erase is switched off in both cases. It comes back when a click on a row leaves at least one
    // row marked.
    cmdErase->setEnabled(false);
}

void frmDownload::cmdConfig_Click()
{
    // Nothing starts inside another run.
    if (!m_manager || m_manager->Busy())
        return;
    // Held until the handler returns, so the manager counts as busy for the whole operation,
    // including the lines after the call.
    clsDLManager::BusyScope busyScope(*m_manager);
    m_busy = true;
    EnableButtons(false);
    QString report;
    // An exception from the manager ends in ShowCurrentError, so the lines below still run and the
    // buttons do not stay disabled.
    plat::AtBoundary([&] { m_manager->ReportConfigurations(report); }, [](std::exception_ptr) { ShowCurrentError(); });
    EnableButtons(true);
    m_busy = false;
}

// Gives the marked rows counted from 1, each followed by a bar: marks on the first and third row
// give "1|3|". An empty result means that nothing is marked.
QString frmDownload::MarkedPositions() const
{
    QString text;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 2)
            text += QString::number(i + 1) + QLatin1Char('|');
    return text;
}

void frmDownload::ListView1_ItemClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // 1 is an erasable row, 2 a marked one. A click swaps the two, and a row without a number
    // reads as 0 and stays as it is.
    const int icon = item->data(0, Qt::UserRole).toInt();
    if (icon == 1) {
        item->setData(0, Qt::UserRole, 2);
        item->setIcon(0, style()->standardIcon(QStyle::SP_DialogDiscardButton));
    } else if (icon == 2) {
        item->setData(0, Qt::UserRole, 1);
        item->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    // Worked out again from all rows, so taking away the last mark disables the button.
    cmdErase->setEnabled(!MarkedPositions().isEmpty());
}

void frmDownload::cmdErase_Click()
{
    // Nothing starts inside another run.
    if (!m_manager || m_manager->Busy())
        return;
    clsDLManager::BusyScope busyScope(*m_manager);
    m_busy = true;
    EnableButtons(false);
    // Read before the run starts, so a list filled anew during the run cannot change what is
    // erased.
    const QString positions = MarkedPositions();
    QString report;
    plat::AtBoundary([&] { m_manager->EraseSelected(positions, report); }, [](std::exception_ptr) { ShowCurrentError(); });
    EnableButtons(true);
    m_busy = false;
}

void frmDownload::cmdDownload_Click()
{
    // Nothing starts inside another run.
    if (!m_manager || m_manager->Busy())
        return;
    clsDLManager::BusyScope busyScope(*m_manager);
    // Tested before m_busy and the buttons are touched, so this early return has nothing to
    // restore but the scope, which ends by itself.
    if (!PortAvailable(cboPort->currentText())) {
        SetLastError(Err::PortInUse);
        StatusPanelStatus(ErrorStatusText(Err::PortInUse));
        return;
    }
    m_busy = true;
    EnableButtons(false);
    // Stays 0 when the selection is cancelled, when loading fails or when an exception ends the
    // run, and then no report dialog opens.
    int result = 0;
    plat::AtBoundary(
        [&] {
            // The log is opened ahead of the file selection, which already sends status texts to
            // DownloadLog.
            m_manager->OpenDownloadLog();
            const QString files = SelectDownloadFile();
            // DownLoad runs only after LoadFiles has answered 0 for the chosen files.
            if (!files.isEmpty() && m_manager->LoadFiles(files) == 0) {
                QString report;
                result = m_manager->DownLoad(report);
            }
        },
        [](std::exception_ptr) { ShowCurrentError(); });
    EnableButtons(true);
    if (result == Err::FilesNotDownloaded) {
        // The message, a line break and the files left out.
        long n = 0;
        QString text;
        m_manager->GetLastError(n, text);
        frmReportDialog report(this);
        report.txtReport->setPlainText(text);
        // The dialog runs its own event loop. m_busy is still set, so closeEvent keeps the window,
        // the dialog's parent, open until the user has answered.
        report.exec();
    }
    m_busy = false;
}

namespace {

// The common dialog's outcome: the file text, or empty after the texts and
// error numbers of a cancel or of no name.
QString ChosenFile(frmDownload& frm, Extensions::cCommonDialog& dlg, bool open)
{
    try {
        open ? dlg.ShowOpen() : dlg.ShowSave();
    } catch (const plat::VbError& e) {
        // A cancel arrives as an exception because both callers set CancelError. Any other error
        // goes on to the handler's AtBoundary.
        if (e.number() != Extensions::ErrNo::UserCancel)
            throw;
        frm.StatusPanelStatus(QStringLiteral("File selection cancelled"));
        SetLastError(Err::UserCancelledFileSelection);
        return {};
    }
    QString name = dlg.FileName();
    // The selection buffer's padding.
    while (name.endsWith(QChar(0)))
        name.chop(1);
    // A buffer that held nothing but padding ends up here as well.
    if (name.isEmpty()) {
        frm.StatusPanelStatus(QStringLiteral("No file has been selected"));
        SetLastError(Err::NoFileSelected);
        return {};
    }
    // Clears what an earlier failure left, so the last error belongs to this selection.
    SetLastError(0);
    return name;
}

} // namespace

QString frmDownload::SelectDownloadFile()
{
    using namespace Extensions;
    StatusPanelStatus(Res(Txt::SelectingFileForDownload));
    cCommonDialog dlg;
    dlg.setHWnd(this);
    // Several files can be chosen at once, so the one buffer needs room for all their names.
    dlg.setMaxFileSize(2048);
    // Starts from the stored LastFile setting, or from an empty name when there is none.
    dlg.setFileName(GetRegistrySetting(QStringLiteral("LastFile"), QString()));
    dlg.setCancelError(true);
    dlg.setFilter(QStringLiteral("S records|*.srec;*.s1;*.s2;*.s3;*.s4|All files|*.*"));
    dlg.setFlags(OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY);
    return ChosenFile(*this, dlg, true);
}

// Only picks the name; the dialog asks before an existing file is chosen, and WriteDetails does
// the writing.
QString frmDownload::SelectExportFile()
{
    using namespace Extensions;
    StatusPanelStatus(Res(Txt::SelectingFileForExport));
    cCommonDialog dlg;
    dlg.setHWnd(this);
    dlg.setCancelError(true);
    dlg.setFilter(QStringLiteral("Comma Separated Variable Files|*.csv|All files|*.*"));
    dlg.setFlags(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES);
    return ChosenFile(*this, dlg, false);
}

void frmDownload::cmdSaveDetails_Click()
{
    plat::AtBoundary(
        [&] {
            const QString path = SelectExportFile();
            // WriteDetails reports its own failure and answers false, so the ready text below does
            // not replace its error text.
            if (!path.isEmpty() && WriteDetails(path)) {
                SetLastError(0);
                StatusPanelStatus(Res(Txt::Ready));
            }
        },
        [](std::exception_ptr) { ShowCurrentError(); });
}

bool frmDownload::WriteDetails(const QString& path)
{
    // Through the suite's save: the file takes the place of an earlier one
    // only when the whole list was written.
    try {
        QSaveFile file(path);
        app::OpenForSaving(file);
        QTextStream out(&file);
        QStringList headers;
        for (int c = 0; c < ListView1->columnCount(); ++c)
            headers << ListView1->headerItem()->text(c);
        out << headers.join(QLatin1Char(',')) << '\n';
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = ListView1->topLevelItem(i);
            // Goes by the column count and not by what is visible, so columns hidden by
            // SetColumnWidths are saved too.
            for (int c = 0; c < ListView1->columnCount(); ++c)
                out << item->text(c) << ',';
            out << '\n';
        }
        // The stream buffers its output, so a failed write may show in its status only after the
        // flush.
        out.flush();
        if (out.status() != QTextStream::Ok)
            plat::Raise(plat::ErrNo::DeviceIoError);
        // Reached only when the whole list was written. After an error the QSaveFile goes without
        // a commit and the earlier file stays.
        app::CommitSaving(file);
    } catch (const plat::VbError& e) {
        // An error without a description gets the standard text for its number.
        const QString text = QStringLiteral("Error %1 - %2")
                                 .arg(e.number())
                                 .arg(e.description().isEmpty() ? plat::StandardDescription(e.number()) : e.description());
        SetLastErrorWithDetail(Err::RuntimeError, text);
        StatusPanelStatus(text);
        return false;
    }
    return true;
}

void frmDownload::closeEvent(QCloseEvent* event)
{
    // A run pumps events, so a close request can arrive while a handler of this window is still
    // working. Letting it through could take the window away under that handler.
    if (Busy()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace quelm
