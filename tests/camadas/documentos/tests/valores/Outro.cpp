// Fixture of the path check: a test file beside the one that is gone.
