/*
 * Keeps one icon table for the whole process and lets lookups wait for it. Initialize fills the
 * table from the model's root and completes a shared task with true; GetIcon awaits that task,
 * finds the key and downloads the picture. Dispose and Reset complete the task with false, so that
 * waiting lookups end with null.
 */
#include "launcher/Scripts/Items/IconUtility.h"

#include <map>
#include <optional>

#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Downloadable/Assets.h"
#include "launcher/Scripts/Downloadable/IDownloadable.h"
#include "launcher/Scripts/Downloadable/RemoteValue.h"
#include "launcher/Scripts/Downloadable/Root.h"
#include "launcher/Scripts/Misc/WebHelper.h"

namespace Corvane::Launcher {
namespace {

struct IconState {
    std::map<std::string, std::shared_ptr<RemoteValue<Visual>>> icons;
    std::weak_ptr<WebHelper> webHelper;
    // Completes with true once the table is in, false when it went before that; none after Dispose.
    std::optional<engine::TaskCompletionSource<bool>> initialized{std::in_place};
};

IconState& IconData() {
    static IconState state;
    return state;
}

}  // namespace

IconUtility::~IconUtility() { Dispose(); }

void IconUtility::Reset() {
    IconState& s = IconData();
    // Completed before the state is replaced, as lookups may still be waiting on the old source.
    if (s.initialized) s.initialized->TrySetResult(false);
    s = IconState{};
}

engine::Task<void> IconUtility::Initialize(std::shared_ptr<LauncherModel> model) {
    // A launcher that runs again after an earlier one went starts a new table.
    if (!IconData().initialized) IconData().initialized.emplace();
    auto root = co_await model->GetRoot();
    if (disposed_) co_return;
    IconState& s = IconData();
    s.webHelper = model->WebHelper();
    if (root && root->Assets) s.icons = root->Assets->Icons;
    // Completed even without a root or assets, so that lookups go on with the table as it stands
    // instead of waiting.
    if (s.initialized) s.initialized->TrySetResult(true);
}

void IconUtility::Dispose() {
    // A second call, such as the destructor's after an explicit Dispose, must not clear a table
    // that a later instance has filled.
    if (disposed_) return;
    disposed_ = true;
    IconState& s = IconData();
    // Lookups still waiting give nothing instead of waiting for ever.
    if (s.initialized) s.initialized->TrySetResult(false);
    s.icons.clear();
    s.webHelper.reset();
    s.initialized.reset();
}

engine::Task<std::shared_ptr<Visual>> IconUtility::GetIcon(std::string key) {
    if (!IconData().initialized) co_return nullptr;
    const bool ready = co_await IconData().initialized->GetTask();
    if (!ready) co_return nullptr;
    auto found = IconData().icons.find(key);
    if (found == IconData().icons.end() || !found->second) co_return nullptr;
    // This copy keeps the entry alive during the download even if the table is cleared meanwhile.
    std::shared_ptr<RemoteValue<Visual>> icon = found->second;
    co_return co_await icon->Download();
}

engine::Task<std::shared_ptr<Visual>> IconUtility::GetIcon(const IDownloadable& downloadable) {
    // Key and link are copied before the wait, since the item is held only by reference.
    std::string key = downloadable.Icon();
    const std::string link = downloadable.Link();
    if (!IconData().initialized) co_return nullptr;
    const bool ready = co_await IconData().initialized->GetTask();
    if (!ready) co_return nullptr;
    if (key.empty()) {
        std::shared_ptr<WebHelper> helper = IconData().webHelper.lock();
        if (!helper) co_return nullptr;
        key = helper->ParseLink(link).icon;
    }
    co_return co_await GetIcon(std::move(key));
}

}  // namespace Corvane::Launcher
