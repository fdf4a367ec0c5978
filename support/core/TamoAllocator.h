#pragma once

namespace Tamo {

/// Process start-up tuning of the C allocator for conversions of large texts.
void TuneAllocatorForLargeTexts();

} // namespace Tamo
