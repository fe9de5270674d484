#pragma once
// The messages with which the programming programs tell, before a save or a
// programming run, what the target (an older database version, an
// earlier-application data file, older radio hardware) cannot hold, and the
// hardware test they share.

#include <QString>
#include <QStringList>

namespace app {

// A four-digit version as the messages show it: 0202 is "02.02".
QString ShownVersion(const QString& version);
// Radio hardware older than the revision some features need: either digit
// pair of the radio's version is below 3 ("0302" and "0402" are, "0303" is
// not). A pair that is no number is failure 13.
bool HardwareBelowRevision3(const QString& version);
// The list of what a target lacks: the heading, an empty line, the features
// (translated by the caller) each on its own line indented by 18 blanks, an
// empty line and the closing text; lines end with CR LF.
QString FeatureListMessage(const QString& heading, const QStringList& features, const QString& closing);
// The refusal of an encryption board by a database version without
// encryption (translated), and the untranslated line that neither the save
// nor the programming can go on.
QString EncryptionNotSupportedMessage(const QString& version);
// The warning that the man-down search alert sounds at full volume in
// accessories on older hardware (translated).
QString SearchAlertVolumeWarning();

} // namespace app
