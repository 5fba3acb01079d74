#pragma once
// Standard input, output and error as the game finds them at start.

namespace wf::host {

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, before
// any other file is opened: else the first file opened (the progress file's
// lock, say) would take the number and the game's messages would be written
// into it.
void open_closed_standard_streams();

}  // namespace wf::host
