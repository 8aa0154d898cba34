// The engine library: every engine module, linked as one.
namespace engine {
const char* engineName() { return "velmora-engine"; }
}  // namespace engine
