// The tape's zoom, remembered between runs in the application's settings.
#pragma once

// The zoom last chosen, in percent; the actual size when none was, or when
// the stored value is no zoom the view offers.
int ReadZoom();
void WriteZoom(int percent);
