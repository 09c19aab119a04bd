// The programs of the page's menu: each one's name (its .js and .wasm), its
// title, the arguments it starts with, and the keys listed under its screen.
export const kPrograms = [
  { name: 'showcase', title: 'SHOWCASE', args: '' },
  { name: 'tiledit', title: 'TILEDIT', args: 'LEVEL1', help: [
    ['left button, right button', 'paint the cell with the current tile, erase it; on the magnified tile, draw in the left and right colours'],
    ['middle button', 'pick the tile under the pointer, or the colour on the magnified tile'],
    ['Shift + left button', 'fill the connected cells of the same tile'],
    ['Ctrl+Z', 'undo'],
    ['Ctrl+Y, Ctrl+Shift+Z', 'redo'],
    ['S, Ctrl+S', 'Save'],
    ['N', 'New tile'],
    ['F', 'Fill'],
    ['C, P', 'copy the tile, paste it'],
    ['-, PgUp / +, PgDn', 'previous / next tile'],
    ['Ctrl + left button', 'select a rectangle of cells'],
    ['Ctrl+C, Ctrl+X', 'copy the selected cells, cut them'],
    ['Ctrl+V', 'paste the cells copied: a left click sets them, the right button drops them'],
    ['arrow keys', 'scroll the map by one cell'],
    ['R', 'resize the map: arrows change the size, Tab the anchor, Enter resizes, Esc leaves'],
    ['O', 'the overview of the map and back; a click there shows that cell'],
    ['Ctrl+Q', 'Quit, without saving'],
  ] },
  { name: 'imgconv', title: 'IMGCONV', args: '' },
  { name: 'gem_maze', title: 'GEM MAZE', args: '', game: true },
];
