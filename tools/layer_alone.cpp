// An empty program that the build links with one layer of the game taken whole: it links only when
// the layer needs nothing from the layers above it.
int main() { return 0; }
