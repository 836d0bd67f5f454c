#include "platform/ui/ui_snapshot.h"

namespace rh {

// Filled in by the interface drawing work; until then the snapshot carries no interface.
void extractInterface(Engine&, RenderSnapshot&) {}

}  // namespace rh
