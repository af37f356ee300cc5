// The unit that makes the test programs' shared precompiled header; it holds nothing.
