"""The pictures make_scenes.py draws: which scene module, which level folder,
and what goes with it. Kept apart from the drawing code so that checks
without cairo can read it."""


class Entry:
    """One picture: its scene module, its folder, and either the spot layouts
    it carries (layout key in the scene -> prefab name) or a puzzle atlas."""

    def __init__(self, name, level, layouts=None, puzzle=False, module=None):
        self.name, self.level = name, level
        self.layouts = layouts or {}
        self.puzzle = puzzle
        self.module = module or "scenes." + name

    @property
    def picture(self):
        return "Pictures/Chapter/%s/%s.png" % (self.level, self.name)

    def layout_path(self, prefab):
        """A prefab name may name its folder ("Test/QuestionPosition_Quick");
        otherwise it sits in the level's folder."""
        folder, _, base = prefab.rpartition("/")
        return "Prefab/GamePlay/%s/%s.prefab" % (folder or self.level, base)


SCENES = [
    Entry("cafe", "Level_01", {"q1": "QuestionPosition_01_1", "q2": "QuestionPosition_01_2"}),
    Entry("blossom", "Level_01", puzzle=True),
    Entry("station", "Level_05", {"q1": "QuestionPosition_05_1", "q2": "QuestionPosition_05_2"}),
    Entry("festival", "Level_06", {"q1": "QuestionPosition_06_1", "q2": "QuestionPosition_06_2"}),
    Entry("lantern", "Level_06", puzzle=True),
    Entry("ferris", "Level_08", {"q1": "QuestionPosition_08_1", "q2": "QuestionPosition_08_2"}),
    Entry("stars", "Level_09", puzzle=True),
    Entry("flowers", "Level_12", {"q1": "QuestionPosition_12_1"}),
    Entry("park", "Level_02", {"q1": "QuestionPosition_02_1", "quick": "Test/QuestionPosition_Quick"}),
    Entry("bookshop", "Level_03", {"q1": "QuestionPosition_03_1", "q2": "QuestionPosition_03_2"}),
    Entry("riverside", "Level_04", puzzle=True),
    Entry("beach", "Level_07"),
    Entry("snow", "Level_10", {"q1": "QuestionPosition_10_1", "q2": "QuestionPosition_10_2"}),
    Entry("market", "Level_11", {"q1": "QuestionPosition_11_1", "q2": "QuestionPosition_11_2"}),
    Entry("gift", "Level_11", puzzle=True),
]
