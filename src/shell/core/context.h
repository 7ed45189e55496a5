// The one context of the service shell: its service registry, model registry, command bus and
// event bus, made in that order and owned for the context's life.
#pragma once

#include <memory>

#include "shell/core/base_event.h"
#include "shell/core/commands_manager.h"
#include "shell/core/events_manager.h"
#include "shell/core/model_locator.h"
#include "shell/core/services_manager.h"

namespace Code::Core {

class Context {
public:
    Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    Core::ServicesManager& ServicesManager() const { return *_servicesManager; }
    Core::ModelLocator& ModelLocator() const { return *_modelLocator; }
    Core::CommandsManager& CommandsManager() const { return *_commandsManager; }
    Core::EventsManager<BaseEvent>& EventsManager() const { return *_eventsManager; }

private:
    std::unique_ptr<Core::ServicesManager> _servicesManager;
    std::unique_ptr<Core::ModelLocator> _modelLocator;
    std::unique_ptr<Core::CommandsManager> _commandsManager;
    std::unique_ptr<Core::EventsManager<BaseEvent>> _eventsManager;
};

}  // namespace Code::Core
