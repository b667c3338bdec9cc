// The simulator process helper of the end-to-end link tests, shared by the
// shell's tests that drive the real serial component from the menus.
#include "../link-e2e/SimProcess.cpp"
