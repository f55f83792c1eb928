#pragma once
// The process's scheduling priority: high (a lower nice value, which may
// need rights the user lacks) or back to the one the process started with.
namespace plat {

// False when the system refused; the caller carries on at the old priority.
bool SetHighPriority(bool high);

}  // namespace plat
