#pragma once

#include <cstdint>

namespace CorvaneCore::Utility {

// What was asked of an event while it was being raised; carried out in this order once the raise is over.
enum class SafeActionQueueType : int32_t { Subscribe = 0, Unsubscribe = 1, Invoke = 2 };

}  // namespace CorvaneCore::Utility
