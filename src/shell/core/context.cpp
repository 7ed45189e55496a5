/*
 * Creates the registries and buses along with the context, so its accessors can dereference them
 * without a null check.
 */
#include "shell/core/context.h"

namespace Code::Core {

Context::Context()
    : _servicesManager(std::make_unique<Core::ServicesManager>()),
      _modelLocator(std::make_unique<Core::ModelLocator>()),
      _commandsManager(std::make_unique<Core::CommandsManager>()),
      _eventsManager(std::make_unique<Core::EventsManager<BaseEvent>>()) {}

}  // namespace Code::Core
