/*
 * Defines the zero-initialised record that the other code reads and fills.
 */
#include "extractor_state.h"

ExtractorState extractor;
