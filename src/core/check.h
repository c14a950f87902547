// SHUNTER_CHECK(condition, why): a programmer's promise that holds in every
// build. When it is broken the program says where and why on standard error
// and stops at once, in release builds too: carrying on past a broken promise
// would only turn it into a fault far from its cause. Not for outside input,
// which is checked and answered with an error value or a default.
#pragma once

namespace shunter::detail {

[[noreturn]] void checkFailed(const char* file, int line, const char* condition, const char* why);

}  // namespace shunter::detail

#define SHUNTER_CHECK(condition, why) \
    ((condition) ? void(0) : ::shunter::detail::checkFailed(__FILE__, __LINE__, #condition, why))
