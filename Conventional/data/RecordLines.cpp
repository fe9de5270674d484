// Record lines of the data file: the suite's record lines with the counter
// of this program and the radio link (00, 01 ... 7F, then 01 again).
#include "data/FileMapping.h"

#include "common/RecordLines.h"
#include "pagefunc/CommonFunc.h"
#include "platform/Error.h"

#include <QIODevice>

namespace mavek {

QString GenerateCheckSum(const QString& strLine) { return app::RecordChecksumHex(strLine, ConHexByteToInt); }

void FormatDataToFile(const QString& strItemData, int16_t intItemNo, QIODevice& file)
{
    for (const QString& line : app::SplitRecordLines(intItemNo, strItemData, app::kCounterTo7F, GenerateCheckSum)) {
        const QByteArray bytes = line.toLatin1() + "\r\n";
        if (file.write(bytes) != bytes.size())
            plat::Raise(plat::ErrNo::DeviceIoError);
    }
}

} // namespace mavek
