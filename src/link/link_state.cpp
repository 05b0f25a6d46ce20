// The link state shared by every link object of the process.
#include "link/link_state.h"

namespace lnk {

std::uint16_t DatenPort = 0;
std::uint16_t EinPort = 0;
std::uint16_t AusPort = 0;
std::uint16_t TimeOutT = StartTimeOutT;

}  // namespace lnk
