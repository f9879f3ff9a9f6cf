// The version file of the update check, as a server may send it: any bytes. A version is read only
// from a well-formed first line, its numbers stay within six digits, and the version written back
// as the caption shows it reads as the same version.

#include "FuzzSupport.h"
#include "GeneralVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const std::optional<TProductVersion> v = ParseVersionText(content);
    const TVersionCheckResult result = CompareWithRunning(v);
    FUZZ_CHECK(!VersionOutcomeText(result).isEmpty());
    if (!v) {
        FUZZ_CHECK(result.Outcome == TVersionOutcome::Unreadable && result.WebSiteVersion.isEmpty());
        return 0;
    }
    for (const int n : {v->Major, v->Minor, v->Patch})
        FUZZ_CHECK(n >= 0 && n <= 999999);
    FUZZ_CHECK(result.Outcome == TVersionOutcome::Newer || result.Outcome == TVersionOutcome::Same
               || result.Outcome == TVersionOutcome::Older);
    const std::optional<TProductVersion> again = ParseVersionText(result.WebSiteVersion.toUtf8() + "\r\n");
    FUZZ_CHECK(again && *again == *v);
    return 0;
}
