// Language dictionaries are files from outside the program.
#include "platform/Dictionary.h"

#include <cstddef>
#include <cstdint>

// Loads the input as a dictionary file and, if accepted, tries each language index from 0 up to
// and including the count. Whatever the loader said, the same bytes then serve as a format text
// with twenty arguments.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    plat::Dictionary d;
    if (d.LoadFromData(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)))) {
        for (int i = 0; i <= d.LanguageCount(); ++i) {
            d.SetLanguage(i);
            (void)d.LanguageName(i);
            (void)d.Translate(QStringLiteral("NONE"));
        }
    }
    std::array<QString, 20> args{};
    args[0] = QStringLiteral("x");
    (void)plat::Dictionary::Format(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                   args);
    return 0;
}
