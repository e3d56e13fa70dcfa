/* Added to the default linker script: the base relocations go in front of the resources, so
   that .rsrc is the image's last section and mksfx can rewrite it without moving another. */
SECTIONS
{
  .reloc BLOCK(__section_alignment__) : { *(.reloc) }
}
INSERT BEFORE .rsrc;
