#include "common/UnsupportedFeatures.h"

#include "common/NLS.h"
#include "platform/Error.h"

namespace app {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

int digitPair(const QString& version, int from)
{
    bool ok = false;
    const int value = version.mid(from, 2).trimmed().toInt(&ok);
    if (!ok)
        plat::Raise(plat::ErrNo::TypeMismatch);
    return value;
}

} // namespace

QString ShownVersion(const QString& version) { return version.left(2) + QLatin1Char('.') + version.right(2); }

bool HardwareBelowRevision3(const QString& version)
{
    const int first = digitPair(version, 0);
    const int second = digitPair(version, 2);
    return first < 3 || second < 3;
}

QString FeatureListMessage(const QString& heading, const QStringList& features, const QString& closing)
{
    const QString indent(18, QLatin1Char(' '));
    QStringList lines;
    for (const QString& f : features)
        lines << indent + f;
    return heading + kCRLF + kCRLF + lines.join(kCRLF) + kCRLF + kCRLF + closing;
}

QString EncryptionNotSupportedMessage(const QString& version)
{
    return NLSFmt(QStringLiteral("Database version %0:s does not support Encryption."),
                  QStringList{ShownVersion(version)})
           + kCRLF + QStringLiteral("Unable to 'Save Data' or 'Program a Radio'.");
}

QString SearchAlertVolumeWarning()
{
    return NLSFmt(QStringLiteral("The 'Man Down Search Alert' tone will be at full volume in attached headphones or "
                                 "any other accessory speakers with this Radio's Hardware."));
}

} // namespace app
