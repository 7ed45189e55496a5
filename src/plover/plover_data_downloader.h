// The SDK's one downloader: a component on a node that survives scene changes, running each
// request as a frame-stepped routine over the engine's HTTP GET (whose time-outs and size cap
// apply). Every user listens to the same completion signal and picks its answers by tag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/signal.h"

namespace plover {

class PloverDataDownloader : public brindle::Component {
public:
    static constexpr const char* kNodeName = "[PloverDataDownloader]";

    struct DownloadedData {
        std::string DataId;
        std::optional<std::vector<uint8_t>> Data;  // absent on failure
        bool Success = false;
    };

    // The downloader of the current engine, made on first use.
    static PloverDataDownloader& Instance();
    // Shared by all users of the downloader; made holding one empty handler.
    static brindle::Signal<DownloadedData>& OnDataDownloadCompleted();

    // Starts one request; its completion is raised in a later frame, never inside this call.
    void Download(const std::string& dataId, const std::string& url);
    int pendingCount() const { return pending_; }

private:
    brindle::Routine Fetch(std::string dataId, std::string url);
    int pending_ = 0;
};

}  // namespace plover
