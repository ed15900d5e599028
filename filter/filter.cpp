// Filter-response library (exports come with the library's own work).
