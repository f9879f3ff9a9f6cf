// The number readers of the edits: integers (32 and 64 bits), floats, hexadecimal and Roman
// numerals, under the program's regional settings. What one reads and its writer writes back reads
// as the same number; a refused text leaves the documented value.

#include "FuzzSupport.h"
#include "KrvCalendarToolsRoman.h"
#include "KrvMathConvert.h"
#include "KrvRegionalSettings.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::uint8_t choice = fuzz::TakeByte(data, size);
    const QString text = fuzz::Text(data, size);
    const TFormatSettings &s = RegionalFormatSettings();
    switch (choice % 5) {
    case 0: {
        std::int32_t v = -1;
        if (TextToInt(text, s, v)) {
            std::int32_t again = -1;
            FUZZ_CHECK(TextToInt(QString::number(v), s, again) && again == v);
        }
        break;
    }
    case 1: {
        std::int64_t v = -1;
        if (TextToInt64(text, s, v)) {
            std::int64_t again = -1;
            FUZZ_CHECK(TextToInt64(QString::number(v), s, again) && again == v);
        } else {
            FUZZ_CHECK(v == 0);
        }
        break;
    }
    case 2: {
        Extended v = -1;
        if (!TextToFloat(text, s, v))
            FUZZ_CHECK(v == 0);
        break;
    }
    case 3: {
        std::uint32_t v = 1;
        if (HexTextToUInt(text, s, v)) {
            for (const TKrvGrouping g : {egNone, egByte, egWord}) {
                std::uint32_t again = 1;
                FUZZ_CHECK(HexTextToUInt(UIntToHexText(v, s, false, g), s, again) && again == v);
            }
        }
        break;
    }
    case 4: {
        const std::int32_t n = RomanToInt(text);
        FUZZ_CHECK(n >= 0);
        if (n > 0 && n <= 100000)
            FUZZ_CHECK(RomanToInt(IntToRoman(n)) == n);
        break;
    }
    }
    return 0;
}
