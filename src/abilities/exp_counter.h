// The experience count-up of the win and lose windows' panels: the level outcome hands it the
// experience just awarded.
#pragma once

namespace kelvorn {

class ExpCounter {
public:
    virtual ~ExpCounter() = default;
    virtual void setExp(double amount) = 0;
};

}  // namespace kelvorn
