#pragma once
// Enters every class of the shell's core that scenes and nibs name (the school sheet JXView). The
// app calls it once before launching, beside each screen folder's own register function; calling
// it again registers the same classes afresh.
void registerShellCoreClasses();
