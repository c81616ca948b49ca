#pragma once

namespace zemarill {

class BottomSheet;
class RunController;
class WindowRoot;

// "Configurar el lienzo": what the turtles do at the world's edges, per axis, from the next run
// on. The sheet follows the choices while it is open; closing it keeps them.
BottomSheet &showTurtleWorldSheet(WindowRoot &root, RunController &run);

} // namespace zemarill
