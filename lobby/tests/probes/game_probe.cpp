// A game client stand-in: writes how it was started and ends.
#include "outside/start_record.h"

int main(int argc, char** argv) { return outside::WriteStartRecord(argc, argv) ? 0 : 1; }
