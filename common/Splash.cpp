#include "Splash.h"

#include "common/Application.h"
#include "platform/System.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace app {

QPixmap SplashPicture()
{
    // 6000 x 4800 twips at 96 dpi.
    QPixmap pm(400, 320);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(16, 40, 88));
    g.setColorAt(1, QColor(4, 12, 32));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(230, 230, 230));
    QFont big(QStringLiteral("Sans Serif"), 30, QFont::Bold);
    p.setFont(big);
    // With only a horizontal flag each text starts at the top of its rectangle, so the three begin
    // 70, 140 and 170 pixels down.
    p.drawText(QRect(0, 70, pm.width(), 60), Qt::AlignHCenter, AppGetString(100));
    QFont small(QStringLiteral("Sans Serif"), 11);
    p.setFont(small);
    p.drawText(QRect(0, 140, pm.width(), 30), Qt::AlignHCenter, AppGetString(108));
    p.drawText(QRect(0, 170, pm.width(), 30), Qt::AlignHCenter, AppGetVersionString());
    // Painting ends before the pixmap is handed out, as a pixmap should not be copied while a
    // painter is active on it.
    p.end();
    return pm;
}

frmAppSplash::frmAppSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAppSplash"));
    const QPixmap pm = SplashPicture();
    imgSplash = new QLabel(this);
    imgSplash->setObjectName(QStringLiteral("imgSplash"));
    imgSplash->setPixmap(pm);
    imgSplash->move(0, 0);
    imgSplash->resize(pm.size());
    setFixedSize(pm.size());

    const double dpi = plat::ScreenLogicalDpi();
    lblCopyright = new QLabel(this);
    lblCopyright->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright->setGeometry(plat::TwipsToPixels(520, dpi), plat::TwipsToPixels(4380, dpi),
                              plat::TwipsToPixels(5370, dpi), plat::TwipsToPixels(255, dpi));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(6);
    lblCopyright->setFont(f);
    QPalette pal = lblCopyright->palette();
    pal.setColor(QPalette::WindowText, QColor(199, 197, 197));
    lblCopyright->setPalette(pal);
    lblCopyright->setText(AppGetString(102)); // shown as stored: nothing is translated yet
    // The picture label fills the whole window, so the notice has to stand above it.
    lblCopyright->raise();
}

} // namespace app
