#pragma once
// The library (assembly) name that the stored game records carry.
inline constexpr const char* StoredLibraryName = "Velmora, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
