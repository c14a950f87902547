// Md5Sum where the build has no OpenSSL (the browser's): no digest, and the
// export's digest line stays empty.
#include "tools/level_edit/level_export.h"

namespace shunter {

std::string Md5Sum(std::string_view) { return {}; }

}  // namespace shunter
