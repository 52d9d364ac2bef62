"""The sections of a relocatable ELF object (64-bit, little-endian, as GCC
and clang write them on x86-64): each section's bytes and the relocations
that fill its holes, read straight from the file so that every section is
seen, also one without a relocation.
"""
import struct

HEADER = struct.Struct("<16sHHIQQQIHHHHHH")
SECTION = struct.Struct("<IIQQQQIIQQ")
SYMBOL = struct.Struct("<IBBHQQ")
RELA = struct.Struct("<QQq")
SYMTAB, STRTAB, RELA_TYPE, NOBITS, GROUP, SYMTAB_SHNDX = 2, 3, 4, 8, 17, 18
TABLES = {SYMTAB, STRTAB, RELA_TYPE, GROUP, SYMTAB_SHNDX}
STT_SECTION = 3
SHN_XINDEX = 0xFFFF
X86_64 = 62
# x86-64's relocations of a load of an address from the global offset
# table, and of the address itself.
GOT_LOADS = {9, 41, 42}
PC32 = 2
MOV, LEA = 0x8B, 0x8D


class Section:
    """A section's bytes (for one that takes no room in the file, as many
    zeros as its size) and its relocations: [(offset, type, symbol, addend)],
    a section's own symbol named by its section."""
    __slots__ = ("name", "data", "relocations", "machine")

    def __init__(self, name, data, machine):
        self.name = name
        self.data = data
        self.relocations = []
        self.machine = machine

    def relaxed(self):
        """The bytes and relocations, a load of an address from the global
        offset table turned into the address's computation, as the linker
        turns it where the name is the program's own: a unit loads the
        address of a function it does not define, and computes that of one
        it defines."""
        if self.machine != X86_64:
            return self.data, self.relocations
        data = bytearray(self.data)
        relocations = []
        for offset, kind, target, addend in self.relocations:
            if kind in GOT_LOADS and offset >= 2 and data[offset - 2] == MOV:
                data[offset - 2] = LEA
                kind = PC32
            relocations.append((offset, kind, target, addend))
        return bytes(data), relocations


def _string(table, offset):
    return table[offset:table.index(b"\0", offset)].decode("utf-8", "surrogateescape")


def read_sections(path):
    """[Section] of the object at `path`, less its tables (symbols, strings,
    relocations, groups)."""
    with open(path, "rb") as f:
        image = f.read()
    fields = HEADER.unpack_from(image, 0)
    if fields[0][:4] != b"\x7fELF" or fields[0][4] != 2 or fields[0][5] != 1:
        raise ValueError(f"{path}: not a 64-bit little-endian ELF object")
    machine, section_offset, count, names_index = fields[2], fields[6], fields[12], fields[13]
    headers = [SECTION.unpack_from(image, section_offset)]
    # Past 0xff00 sections (a batch has that many, a section a function) the
    # count and the names' index stand in the first section header.
    if count == 0:
        count = headers[0][5]
    if names_index == SHN_XINDEX:
        names_index = headers[0][6]
    headers += [SECTION.unpack_from(image, section_offset + i * SECTION.size) for i in range(1, count)]

    def content(header):
        return image[header[4]:header[4] + header[5]]

    names = content(headers[names_index])
    section_names = [_string(names, h[0]) for h in headers]
    sections = {}
    for i, h in enumerate(headers):
        if i and h[1] not in TABLES:
            sections[i] = Section(section_names[i], bytes(h[5]) if h[1] == NOBITS else content(h), machine)
    symbol_names = {}
    for i, h in enumerate(headers):
        if h[1] != RELA_TYPE or h[7] not in sections:
            continue
        table = h[6]
        if table not in symbol_names:
            symbol_names[table] = _symbol_names(headers, table, section_names, content)
        symbols = symbol_names[table]
        target = sections[h[7]]
        data = content(h)
        for at in range(0, len(data), RELA.size):
            offset, info, addend = RELA.unpack_from(data, at)
            target.relocations.append((offset, info & 0xFFFFFFFF, symbols[info >> 32], addend))
    return list(sections.values())


def _symbol_names(headers, table, section_names, content):
    strings = content(headers[headers[table][6]])
    extended = next((content(h) for h in headers if h[1] == SYMTAB_SHNDX and h[6] == table), b"")
    data = content(headers[table])
    names = []
    for number, at in enumerate(range(0, len(data), SYMBOL.size)):
        name, info, _, index, _, _ = SYMBOL.unpack_from(data, at)
        if info & 0xF == STT_SECTION:
            if index == SHN_XINDEX:
                index = struct.unpack_from("<I", extended, number * 4)[0]
            names.append(section_names[index])
        else:
            names.append(_string(strings, name))
    return names
