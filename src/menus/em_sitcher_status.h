// `EMSitcherStatus`: the editor scene's edit-mode switch. doSWITCH() flips
// `STATUS` and shows the `ON` or `OFF` picture on the first sprite renderer of
// its object or its children; nothing is stored. The editor scene calls it for
// the button tagged "EMSwitcher" and reads `STATUS`. Main thread only.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace shunter {

class EMSitcherStatus : public Component {
public:
    bool STATUS = false;
    std::string ON, OFF;  // sprite names

    void doSWITCH();
};

}  // namespace shunter
