// The game library: every game subsystem, linked as one.
namespace velmora {
const char* gameTitle() { return "Velmora"; }
}  // namespace velmora
