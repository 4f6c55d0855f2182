// The dimensions panel: what a person checks before printing or firing a
// model: its sizes, its wall, its material and that material's mass, and
// what it holds, to the brim or to a fill line.

// g/cm³, solid: a print's infill makes it lighter.
const MATERIALS = [
  ['PLA', 1.24], ['PETG', 1.27], ['ABS', 1.04], ['ASA', 1.07], ['Nylon (PA12)', 1.01],
  ['Resin', 1.15], ['Stoneware, fired', 2.3], ['Porcelain, fired', 2.4], ['Glass', 2.5],
  ['Aluminium', 2.7], ['Steel', 7.85],
];

const mm = (value) => `${value} mm`;
const ml = (value) => `${value.toFixed(1)} ml`;

export class DimensionsPanel {
  // callbacks: fill(height | null), fit(ml)
  constructor(callbacks) {
    const $ = (id) => document.getElementById(id);
    this.el = {
      height: $('dim-height'), foot: $('dim-foot'), rim: $('dim-rim'), widest: $('dim-widest'),
      wall: $('dim-wall'), material: $('dim-material'), mass: $('dim-mass'), density: $('density'),
      capacity: $('capacity'), fill: $('fill'), fillValue: $('fill-value'), target: $('target-ml'),
      fit: $('fit-ml'),
    };
    for (const [name, density] of MATERIALS) {
      const option = document.createElement('option');
      option.value = String(density);
      option.textContent = `${name}, ${density} g/cm³`;
      this.el.density.append(option);
    }
    this.shown = null;
    this.el.density.addEventListener('change', () => this.showMass());
    this.el.fill.addEventListener('input', () => {
      const height = Number(this.el.fill.value);
      callbacks.fill(height >= Number(this.el.fill.max) ? null : height);
    });
    this.el.fit.addEventListener('click', () => {
      const target = Number(this.el.target.value);
      if (Number.isFinite(target) && target > 0) callbacks.fit(target);
    });
  }

  // sizes: dimensions() of the points turnel turns, or null; wall: mm or
  // null, drawn as it is; measure: t3m's measure of the model, or null;
  // fill: the fill line's height, or null for the brim; fittable: the
  // design can be scaled.
  show({ sizes, wall, measure, fill, fittable }) {
    const { el } = this;
    el.height.textContent = sizes ? mm(sizes.height) : '–';
    el.foot.textContent = sizes ? mm(sizes.foot) : '–';
    el.rim.textContent = sizes ? mm(sizes.rim) : '–';
    el.widest.textContent = sizes ? mm(sizes.widest) : '–';
    el.wall.textContent = wall === null ? 'as drawn' : mm(wall);
    const closed = measure !== null && measure.closed;
    el.material.textContent = measure === null ? '–'
      : closed ? `${(measure.volume / 1000).toFixed(1)} cm³` : 'an open surface, no volume';
    this.shown = closed ? measure.volume : null;
    this.showMass();
    const holds = measure !== null && measure.turned && measure.fullMl > 0;
    el.fill.disabled = !holds;
    el.fit.disabled = !(holds && fittable);
    el.target.disabled = el.fit.disabled;
    let shownMl = null;
    if (measure === null || !measure.turned) {
      el.capacity.textContent = measure === null ? '–' : 'not a model turned from a profile';
      el.fillValue.textContent = '';
    } else if (!holds) {
      shownMl = 0;
      el.capacity.textContent = `${ml(0)}: standing upright it holds nothing`;
      el.fillValue.textContent = '';
    } else {
      const below = fill !== null && fill < measure.brim;
      shownMl = below ? measure.filledMl : measure.fullMl;
      el.capacity.textContent = below
        ? `${ml(measure.filledMl)} to the fill line, ${ml(measure.fullMl)} to the brim`
        : `${ml(measure.fullMl)} to the brim`;
      el.fill.min = String(measure.bottom);
      el.fill.max = String(measure.brim);
      el.fill.step = '0.1';
      el.fill.value = String(below ? Math.max(fill, measure.bottom) : measure.brim);
      el.fillValue.textContent = below ? `at ${fill} mm` : 'at the brim';
    }
    el.capacity.dataset.ml = shownMl === null ? '' : shownMl.toFixed(1);
    el.capacity.dataset.fullMl = holds ? measure.fullMl.toFixed(1) : '';
    el.capacity.dataset.bottom = holds ? String(measure.bottom) : '';
    el.capacity.dataset.brim = holds ? String(measure.brim) : '';
  }

  showMass() {
    const density = Number(this.el.density.value);
    this.el.mass.textContent = this.shown === null ? '–' : `${(this.shown / 1000 * density).toFixed(1)} g`;
  }
}
