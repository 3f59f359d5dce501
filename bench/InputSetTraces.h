// Input-set files named on the benchmark program's command line become
// tracing benchmarks ("Trace/file:<path>"); a file that cannot be read is
// reported on standard error and skipped.
#pragma once

#include <string>
#include <vector>

/// Registers one trace per readable input-set file. Call after
/// benchmark::Initialize has taken its own flags off the command line.
void RegisterInputSetTraces(const std::vector<std::string>& paths);
