/*
 * Builds the About dialog once, with empty text labels, and fills them again whenever the window
 * is shown or activated. The constructor only lays out widgets and connects the two buttons;
 * event() catches the two window events and runs Form_Activate, which pulls the texts from the
 * string table and from the callbacks in m_parts. Callbacks may be null, so they are tested before
 * use, directly or through the label that depends on them.
 */
#include "common/About.h"

#include "common/Application.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text keeps characters such as < or & in a notice or title from being taken for markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

frmAbout::frmAbout(AboutBoxParts parts, QWidget* parent)
    : QDialog(parent)
    , m_parts(std::move(parts))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    fraAbout = new QGroupBox(this);
    fraAbout->setObjectName(QStringLiteral("fraAbout"));
    auto* inner = new QVBoxLayout(fraAbout);
    lblAppTitle = namedLabel(fraAbout, "lblAppTitle");
    QFont big = lblAppTitle->font();
    big.setBold(true);
    lblAppTitle->setFont(big);
    lblVersion = namedLabel(fraAbout, "lblVersion");
    lblCopyright = namedLabel(fraAbout, "lblCopyright");
    lblCopyright->setWordWrap(true);
    auto* modeRow = new QHBoxLayout;
    lblMode = namedLabel(fraAbout, "lblMode", QStringLiteral("Mode:"));
    lblFactCustMode = namedLabel(fraAbout, "lblFactCustMode");
    modeRow->addWidget(lblMode);
    modeRow->addWidget(lblFactCustMode, 1);
    inner->addWidget(lblAppTitle);
    inner->addWidget(lblVersion);
    inner->addWidget(lblCopyright);
    inner->addLayout(modeRow);
    // The label exists only when the callback does. Form_Activate relies on this: it tests
    // lblAccessLevel and then calls accessLevelText without a test of its own.
    if (m_parts.accessLevelText) {
        lblAccessLevel = namedLabel(fraAbout, "lblAccessLevel");
        inner->addWidget(lblAccessLevel);
    }
    layout->addWidget(fraAbout);
    auto* buttons = new QHBoxLayout;
    cmdHelpVersion = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelpVersion->setObjectName(QStringLiteral("cmdHelpVersion"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(cmdHelpVersion);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdHelpVersion, &QPushButton::clicked, this, &frmAbout::cmdHelpVersion_Click);
}

void frmAbout::Form_Activate()
{
    if (m_parts.translateCaptions)
        m_parts.translateCaptions(this);
    setWindowIcon(QApplication::windowIcon());
    // String 105 is preferred; 104 stands in when 105 is absent or empty.
    QString title = AppGetString(105);
    if (title.isEmpty())
        title = AppGetString(104);
    lblAppTitle->setText(title);
    // The label's second line stays empty.
    lblVersion->setText(AppGetVersionString() + QLatin1Char('\r'));
    const QString notice = AppGetString(102);
    lblCopyright->setText(m_parts.translate ? m_parts.translate(notice) : notice);
    lblFactCustMode->setText(m_parts.modeText ? m_parts.modeText() : QString());
    if (lblAccessLevel) {
        const QString level = m_parts.accessLevelText();
        // Tests for null, not empty: an empty but non-null text does blank the line.
        if (!level.isNull())
            lblAccessLevel->setText(level);
    }
    // The texts arrive after the box was sized for its empty labels: a
    // notice that wraps takes the lines it needs.
    if (isVisible())
        adjustSize();
    update();
}

void frmAbout::cmdOK_Click() { accept(); }

void frmAbout::cmdHelpVersion_Click()
{
    if (m_parts.showHelp)
        m_parts.showHelp(this, m_parts.helpContextId);
}

bool frmAbout::event(QEvent* e)
{
    // Opening the box can deliver both events, so Form_Activate may run twice in a row and has to
    // stay repeatable. It runs before the base class handles the event.
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show)
        Form_Activate();
    return QDialog::event(e);
}

} // namespace app
