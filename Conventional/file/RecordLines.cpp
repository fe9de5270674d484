// Record lines of the data file: the suite's record lines with the counter
// of this program and the radio link (00, 01 ... 7F, then 01 again).
#include "file/FileMapping.h"

#include "common/RecordLines.h"
#include "func/CommonFunc.h"

namespace mavek {

QString GenerateCheckSum(const QString& strLine) { return app::GenerateCheckSum(strLine, ConHexByteToInt); }

void FormatDataToFile(const QString& strItemData, int16_t intItemNo, QIODevice& file)
{
    app::FormatDataToFile(file, intItemNo, strItemData, app::kCounterTo7F, GenerateCheckSum);
}

} // namespace mavek
