// The storage tests' helpers for arranging products and customers and reading rows back, compiled into this area too.
#include "storage/sale_writes_support.cpp"  // NOLINT(bugprone-suspicious-include)
