// Anchors the library; the enumerations' meta-objects come from moc.
