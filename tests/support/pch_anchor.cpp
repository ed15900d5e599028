// The translation unit that carries the shared precompiled header of the test suites.
