#pragma once
// The splash window that stands for two seconds at start-up.
#include <QWidget>

class QLabel;

namespace app {

// The splash picture of the suite (the "APPSPLASH" bitmap), drawn once.
QPixmap SplashPicture();

class frmAppSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmAppSplash(QWidget* parent = nullptr);
    QLabel* imgSplash = nullptr;
    QLabel* lblCopyright = nullptr;
};

} // namespace app
