/*
 * Registers EventDispatcherComponent as an engine component; its dispatch logic is a header
 * template.
 */
#include "framework/event_dispatcher.h"

HX_REGISTER_COMPONENT(EventDispatcherComponent);
