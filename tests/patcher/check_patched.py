#!/usr/bin/python3
"""Checks a patched executable with pefile, a PE reader that is not ours.

usage: check_patched.py ORIGINAL PATCHED
Exits 0 when the patched file is a consistent PE32 image with one more section that holds the entry
point, and everything the original had is where it was.
"""
import sys

import pefile


def fail(message):
    print("check_patched: " + message)
    sys.exit(1)


def main(original_path, patched_path):
    original = pefile.PE(original_path)
    patched = pefile.PE(patched_path)
    # A small file padded with zeros trips pefile's guess at truncation; that one says nothing here.
    new_warnings = {w for w in set(patched.get_warnings()) - set(original.get_warnings())
                    if not w.startswith("Byte 0x00 makes up")}
    if new_warnings:
        fail("new warnings: %s" % sorted(new_warnings))
    oh, ph = original.OPTIONAL_HEADER, patched.OPTIONAL_HEADER
    if len(patched.sections) != len(original.sections) + 1:
        fail("section count %d" % len(patched.sections))
    for before, after in zip(original.sections, patched.sections):
        if before.get_data() != after.get_data() or before.VirtualAddress != after.VirtualAddress:
            fail("section %r moved or changed" % before.Name)
    new = patched.sections[-1]
    if new.Name.rstrip(b"\0") != b".zorvane":
        fail("last section is %r" % new.Name)
    if new.PointerToRawData % ph.FileAlignment or new.SizeOfRawData % ph.FileAlignment:
        fail("new section not file-aligned")
    if new.VirtualAddress % ph.SectionAlignment:
        fail("new section not section-aligned")
    last = original.sections[-1]
    if new.VirtualAddress < last.VirtualAddress + max(last.Misc_VirtualSize, last.SizeOfRawData):
        fail("new section overlaps the image")
    if not new.contains_rva(ph.AddressOfEntryPoint):
        fail("entry point %#x outside the new section" % ph.AddressOfEntryPoint)
    expected_image = new.VirtualAddress + -(-new.Misc_VirtualSize // ph.SectionAlignment) * ph.SectionAlignment
    if ph.SizeOfImage != expected_image:
        fail("SizeOfImage %#x, expected %#x" % (ph.SizeOfImage, expected_image))
    if oh.CheckSum == 0 and ph.CheckSum != 0:
        fail("a checksum appeared")
    if oh.CheckSum != 0 and ph.CheckSum != patched.generate_checksum():
        fail("checksum %#x, expected %#x" % (ph.CheckSum, patched.generate_checksum()))
    for field in ("ImageBase", "SectionAlignment", "FileAlignment", "SizeOfHeaders", "Subsystem"):
        if getattr(oh, field) != getattr(ph, field):
            fail(field + " changed")
    imports = {(entry.dll.lower(), imp.name) for entry in patched.DIRECTORY_ENTRY_IMPORT for imp in entry.imports}
    for name in (b"LoadLibraryA", b"GetProcAddress"):
        if (b"kernel32.dll", name) not in imports:
            fail("import %s lost" % name)
    if len(patched.__data__) != new.PointerToRawData + new.SizeOfRawData:
        fail("data after the new section")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
