#pragma once

class CBitmap;

// The benchmarks' tileset: 256 x 256 pixels, 256 tiles of 16, each a different colour with a
// pattern in it. Made once per process in a temporary folder.
CBitmap& BenchTileset();
