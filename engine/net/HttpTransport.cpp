/*
 * Finds the runtime's transport or adds the libcurl one, and supplies request ids.
 */
#include "engine/net/HttpTransport.h"

#include <atomic>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/net/CurlHttpTransport.h"

namespace engine {

HttpTransport& HttpTransport::Get() {
    if (HttpTransport* existing = Find()) return *existing;
    return *Runtime::Get().AddSystem(std::make_unique<CurlHttpTransport>());
}

HttpTransport* HttpTransport::Find() {
    if (!Runtime::Exists()) return nullptr;
    return Runtime::Get().GetSystem<HttpTransport>();
}

uint64_t HttpTransport::NextId() {
    // One counter serves all transports; atomic, so concurrent callers get different ids. The
    // first is 1.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

}  // namespace engine
